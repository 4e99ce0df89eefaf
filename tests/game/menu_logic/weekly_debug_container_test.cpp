// The weekly-deck tool against the real local server, whose today lies in
// week 2: the list with its gaps and upload buttons, which weeks can be
// removed, uploads and removals that need the developer credential, the
// server's other environment, faulty records and saving a deck as the
// player's own.
#include "game/menu_logic/weekly_debug_container.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/menu_logic/deck_menu.h"
#include "menu_fixture.h"
#include "support/dev_auth.h"
#include "support/online_fixture.h"

namespace game {
namespace {

using Method = engine::HttpRequest::Method;
using Row = WeeklyDebugContainer::Row;
using nlohmann::json;

// Counts refreshes so that the release-build test can prove the tool never asked for a redraw. The
// other tests read the rows directly.
struct Recorder : WeeklyDebugContainerPresenter {
    int refreshes = 0;
    void refresh_weekly_list() override { ++refreshes; }
};

// Counts how often the deck menu redraws its entries. The other callbacks do nothing, since saving
// a weekly deck is judged by the refreshed list alone.
struct DeckMenuRecorder : DeckMenuPresenter {
    int refreshes = 0;
    void refresh_entries() override { ++refreshes; }
    void open_delete_confirmation(const DeckMenu::Entry&) override {}
    void open_connection_error() override {}
    void open_deck_editor(DeckCreation::State) override {}
    void open_lobby_list() override {}
};

// The rows as "E<week>" for a deck and "U<week>" for an upload button.
std::vector<std::string> shape(const WeeklyDebugContainer& tool) {
    std::vector<std::string> out;
    for (const Row& row : tool.rows()) {
        out.push_back((row.kind == Row::Kind::ENTRY ? "E" : "U") + std::to_string(row.week));
    }
    return out;
}

// A deck as the server keeps it: the icon hero, a title and the heroes' types.
std::string deck_text(int type, const std::string& title, int heroes) {
    json characters = json::array();
    for (int t = 1; t <= heroes; ++t) characters.push_back(t);
    return json{{"type", type}, {"title", title}, {"characters", characters}}.dump();
}

// Starts a server with fixed dates for each test, but no client: a test first fills the server,
// then calls connect(), and builds its tool from context() after that.
class WeeklyTool : public test_support::OnlineFixture {
protected:
    // Week 1 begins on 2026-01-05; today is in week 2.
    static std::vector<std::string> server_options() { return {"--week-epoch", "2026-01-05", "--today", "2026-01-13"}; }
    WeeklyTool() : OnlineFixture(server_options()) {}

    // A debug build's client; `credential` writes dev_auth.txt beside it.
    OnlineManager& connect(bool credential = true, std::optional<std::string> production = std::nullopt) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the client starts. Passing false does not delete a file written earlier, so a client
        // without the credential has to be connected before one that has it.
        if (credential) std::ofstream(dir.path() / OnlineManager::DEV_AUTH_FILE) << test_support::TEST_DEV_AUTH << "\n";
        OnlineManager::Options o = options();
        o.debug_build = true;
        if (production) o.production_http = *production;
        start(std::move(o));
        EXPECT_TRUE(test_support::run_frames_until(tree, [&] { return online->is_connected_to_server(); }));
        return *online;
    }
    // Copies the raw pointer held by `online` at the time of the call. Call it after connect(),
    // and again after a reconnect, or the tool would use a null or destroyed manager.
    MenuContext context(bool debug_build = true) {
        MenuContext c = menus.context();
        c.online = online.get();
        c.debug_build = debug_build;
        return c;
    }
    // Writes straight to the server without the tool, so a test can set up weeks the tool itself
    // has no say in. The default of 50 heroes makes a deck that is not listed as faulty.
    void put_week(int week, int heroes = 50, const std::string& title = "Deck") {
        ASSERT_NE(admin(Method::POST, "/weekly", json{{"week", week}, {"deck", deck_text(1, title, heroes)}}.dump()),
                  "");
    }
    // Runs frames until the tool shows these rows and has nothing on its way.
    void settle(WeeklyDebugContainer& tool, const std::vector<std::string>& rows) {
        // The result of the wait is not checked here. On a timeout the comparison below fails
        // instead and prints the rows that were actually there.
        test_support::run_frames_until(tree,
                                       [&] { return !tool.is_loading() && !tool.is_busy() && shape(tool) == rows; });
        EXPECT_EQ(shape(tool), rows);
        EXPECT_FALSE(tool.is_loading());
    }
    // For actions that should leave the rows as they were: it waits for the request to end, so the
    // server can be checked afterwards without racing it.
    void run_until_idle(WeeklyDebugContainer& tool) {
        EXPECT_TRUE(test_support::run_frames_until(tree, [&] { return !tool.is_loading() && !tool.is_busy(); }));
    }
    // The weekly decks the server holds, as a game asks for them.
    json server_records() {
        const auto r =
            test_support::http_call(admin_http, Method::GET, server.http() + "/weekly/all",
                                    {"Authorization: Basic " + std::string(build_settings::SERVER_AUTH)}, "");
        return json::parse(r.body);
    }
    std::vector<int64_t> server_weeks() {
        // Sorted so that the tests do not depend on the order in which the server returns its
        // records. A record without a week would count as 0.
        std::vector<int64_t> weeks;
        for (const json& r : server_records()) weeks.push_back(r.value("week", 0));
        std::sort(weeks.begin(), weeks.end());
        return weeks;
    }

    test_support::MenuGame menus;
    Recorder presenter;
};

TEST_F(WeeklyTool, WeeksWithGapsGetUploadButtonsAndOnlyWeeksAfterTheCurrentOneCanBeRemoved) {
    // Stored out of order on purpose of the check: the tool has to sort them, offer the missing
    // weeks 3 and 4, and add one button after the last deck, week 6.
    for (int week : {5, 1, 2}) put_week(week);
    connect();
    WeeklyDebugContainer tool(context(), presenter);
    tool.open();
    EXPECT_TRUE(tool.is_loading());
    EXPECT_TRUE(tool.rows().empty()) << "the list empties while it loads";
    settle(tool, {"E1", "E2", "U3", "U4", "E5", "U6"});
    EXPECT_EQ(tool.current_week(), 2);
    EXPECT_EQ(tool.weeklys().size(), 3u);
    struct Expect {
        size_t row;
        bool current, removable;
    };
    // The indexes are rows, not weeks: rows 2 and 3 are the buttons for weeks 3 and 4, so week 5
    // is row 4.
    for (const Expect& e : {Expect{0, false, false}, Expect{1, true, false}, Expect{4, false, true}}) {
        const Row& row = tool.rows()[e.row];
        SCOPED_TRACE(row.week);
        EXPECT_EQ(row.current, e.current);
        EXPECT_EQ(row.removable, e.removable);
        EXPECT_FALSE(row.faulty);
        // The decks were stored with the title "Deck"; the row and its deck both carry a title
        // built from the week number instead.
        EXPECT_EQ(row.title, "Weekly #" + std::to_string(row.week));
        EXPECT_EQ(row.deck->title, row.title);
        EXPECT_EQ(row.deck->characters.size(), 50u);
    }
    // The dates without their times.
    EXPECT_EQ(tool.rows()[1].period, "2026-01-12 - 2026-01-19");

    // The current week and the ones before it stay.
    tool.remove(2);
    tool.remove(1);
    run_until_idle(tool);
    EXPECT_EQ(server_weeks(), (std::vector<int64_t>{1, 2, 5}));
    tool.remove(5);
    // With week 5 gone, week 2 is the last deck. The button for week 3 is now the one after the
    // end, and those for 4 and 6 disappear.
    settle(tool, {"E1", "E2", "U3"});
    EXPECT_EQ(server_weeks(), (std::vector<int64_t>{1, 2}));
}

TEST_F(WeeklyTool, AnEmptyListOffersWeekOneAndAnUploadSendsTheActiveDeck) {
    connect();
    WeeklyDebugContainer tool(context(), presenter);
    tool.open();
    settle(tool, {"U1"});
    EXPECT_EQ(tool.current_week(), 0) << "no deck for this week";
    const DeckManager::DeckPtr active = menus.run.decks->active_deck();
    ASSERT_NE(active, nullptr);
    // upload() marks the tool busy before it returns, without waiting for a frame. That is what
    // lets the next call be turned away.
    tool.upload(1);
    EXPECT_TRUE(tool.is_busy());
    // A second press while the first is on its way books nothing more.
    tool.upload(2);
    settle(tool, {"E1", "U2"});
    EXPECT_EQ(server_weeks(), (std::vector<int64_t>{1}));
    // Parsed a second time because the deck is text inside the record. It is compared with the
    // player's active deck, which shows that the upload sends that deck's own title, type and
    // heroes.
    const json stored = json::parse(server_records()[0].value("deck", "{}"));
    EXPECT_EQ(stored.value("title", ""), active->title);
    EXPECT_EQ(stored.value("type", -1), active->type);
    EXPECT_EQ(stored["characters"].size(), active->characters.size());
    EXPECT_FALSE(tool.rows()[0].faulty);
}

TEST_F(WeeklyTool, FailedUploadsAndRemovalsAreLoggedAndLeaveTheList) {
    put_week(5);
    {
        SCOPED_TRACE("without the developer credential");
        // Runs before any credential file is written. Reading the list works without it, while
        // uploading and removing do not.
        connect(false);
        WeeklyDebugContainer tool(context(), presenter);
        tool.open();
        // The gap before the first deck is filled as well: weeks 1 to 4 get buttons although
        // nothing comes before them.
        settle(tool, {"U1", "U2", "U3", "U4", "E5", "U6"});
        engine::log::Capture log;
        tool.upload(6);
        run_until_idle(tool);
        tool.remove(5);
        run_until_idle(tool);
        EXPECT_TRUE(log.contains("Couldn't upload deck 'Default' for week 6"));
        EXPECT_TRUE(log.contains("Couldn't remove deck for week 5"));
        EXPECT_EQ(shape(tool), (std::vector<std::string>{"U1", "U2", "U3", "U4", "E5", "U6"}));
        EXPECT_EQ(server_weeks(), (std::vector<int64_t>{5}));
    }
    {
        SCOPED_TRACE("the server refuses");
        // Drops the old client before the credential is written, so the new one starts with it.
        // The first tool ended with its scope and no longer points at this manager.
        online.reset();
        connect(true);
        WeeklyDebugContainer tool(context(), presenter);
        tool.open();
        settle(tool, {"U1", "U2", "U3", "U4", "E5", "U6"});
        // A new capture is needed because both halves expect the same message about week 5; the
        // one logged earlier must not satisfy this check.
        engine::log::Capture log;
        fault("/weekly", 500);
        tool.upload(1);
        run_until_idle(tool);
        // A removal goes to an address with the week in it, so it needs a fault of its own besides
        // the one for uploads.
        fault("/weekly/5", 500);
        tool.remove(5);
        run_until_idle(tool);
        EXPECT_TRUE(log.contains("Couldn't upload deck 'Default' for week 1"));
        EXPECT_TRUE(log.contains("Couldn't remove deck for week 5"));
        EXPECT_EQ(shape(tool), (std::vector<std::string>{"U1", "U2", "U3", "U4", "E5", "U6"}));
        EXPECT_EQ(server_weeks(), (std::vector<int64_t>{5}));
    }
}

TEST_F(WeeklyTool, AnotherEnvironmentListsItsOwnWeeks) {
    put_week(2);
    // A second server with its own database but the same dates. Week 2 is stored on the first and
    // week 3 on this one, so the rows show which server answered.
    test_support::GameServerProcess production(dir.path() / "production.db", server_options());
    ASSERT_TRUE(production.running());
    // Posted by a direct call, since put_week() fills the fixture's own server.
    ASSERT_NE(test_support::http_call(admin_http, Method::POST, production.http() + "/weekly",
                                      {"Authorization: Basic " + std::string(test_support::TEST_DEV_AUTH),
                                       "Content-Type: application/json"},
                                      json{{"week", 3}, {"deck", deck_text(1, "Live", 50)}}.dump())
                  .body,
              "");
    connect(true, production.http());
    WeeklyDebugContainer tool(context(), presenter);
    EXPECT_EQ(tool.environment(), OnlineManager::ServerEnvironment::DEVELOPMENT);
    tool.open();
    settle(tool, {"U1", "E2", "U3"});
    tool.select_environment(0);
    EXPECT_EQ(tool.environment(), OnlineManager::ServerEnvironment::PRODUCTION);
    settle(tool, {"U1", "U2", "E3", "U4"});
    // The current week is the active environment's: week 3 of the other one is no current deck.
    EXPECT_EQ(tool.current_week(), 2);
    // Week 3 lies after the current week 2, so it can be removed even though it belongs to the
    // other environment.
    EXPECT_TRUE(tool.rows()[2].removable);
    // An upload goes where the list came from.
    tool.upload(4);
    settle(tool, {"U1", "U2", "E3", "E4", "U5"});
    // The development server still holds just week 2, so the upload of week 4 did not go there.
    EXPECT_EQ(server_weeks(), (std::vector<int64_t>{2}));
    // Choices outside the list change nothing.
    for (int index : {-1, 2}) {
        tool.select_environment(index);
        EXPECT_EQ(tool.selected_environment(), 0);
        EXPECT_FALSE(tool.is_loading());
    }
}

TEST_F(WeeklyTool, FaultyRecordsAreListedAsFaultyAndAFarWeekGetsFewButtons) {
    connect();
    WeeklyDebugContainer tool(context(), presenter);
    // Six records with different faults: no week, too few heroes, unreadable deck text with a
    // number as its date, a very distant week and a plain string. The tool must list them all
    // without failing on the wrong types.
    const json records = json::array({
        json{{"week", 3}, {"deck", deck_text(1, "Fine", 50)}},
        json{{"deck", deck_text(1, "No week", 50)}},
        json{{"week", 1}, {"deck", deck_text(1, "[color=red]Short", 12)}},
        json{{"week", 2}, {"deck", "{not json"}, {"valid_from_utc", 7}},
        json{{"week", 90000},
             {"deck", deck_text(1, "Far", 50)},
             {"valid_from_utc", "2027-01-01T00:00:00"},
             {"valid_to_utc", "2027-01-08"}},
        json("no record"),
    });
    answer("/weekly/all", 200, records.dump());
    tool.open();
    // The record without a week and the plain string both fall to week 0 and sort first. From week
    // 4 to 89999 there would be 89996 buttons, so the gap stops at MAX_UPLOADS_PER_GAP; the button
    // after the last deck is still added.
    std::vector<std::string> expected{"E0", "E0", "E1", "E2", "E3"};
    for (int week = 4; week < 4 + WeeklyDebugContainer::MAX_UPLOADS_PER_GAP; ++week) {
        expected.push_back("U" + std::to_string(week));
    }
    expected.insert(expected.end(), {"E90000", "U90001"});
    settle(tool, expected);
    const auto& rows = tool.rows();
    EXPECT_TRUE(rows[0].faulty && rows[1].faulty) << "week 0";
    EXPECT_TRUE(rows[2].faulty) << "too few heroes";
    EXPECT_EQ(rows[2].title, "Weekly #1") << "the server's title is not shown";
    EXPECT_TRUE(rows[3].faulty) << "deck text that does not parse";
    EXPECT_TRUE(rows[3].deck->characters.empty());
    EXPECT_FALSE(rows[4].faulty);
    // A numeric start date and an absent end date both become empty text, leaving just the
    // separator.
    EXPECT_EQ(rows[3].period, " - ");
    // The second row from the end is week 90000, since the last is its follow-up button. The time
    // is cut from the start date, and an end date without a time stays whole.
    EXPECT_EQ(rows.end()[-2].period, "2027-01-01 - 2027-01-08");
    EXPECT_FALSE(rows.end()[-2].faulty);
}

TEST_F(WeeklyTool, SaveKeepsACopyAmongThePlayersDecksAndFillsTheDeckMenu) {
    put_week(1);
    connect();
    DeckMenuRecorder menu_presenter;
    DeckMenu menu(context(), menu_presenter);
    menu.fill();
    // Taken after the first fill, so the later comparison counts only refreshes caused by saving.
    const int fillings = menu_presenter.refreshes;
    // The tool gets the address of the menu, which is declared earlier and therefore destroyed
    // later.
    WeeklyDebugContainer tool(context(), presenter, &menu);
    tool.open();
    settle(tool, {"E1", "U2"});
    tool.save(tool.rows()[0]);
    DeckManager& decks = *menus.run.decks;
    ASSERT_EQ(decks.custom_decks().size(), 1u);
    const DeckManager::DeckPtr saved = decks.custom_decks()[0];
    // The saved deck becomes a custom one while the listed deck stays as it was. Sharing one
    // object would turn the weekly entry itself into a player's deck.
    EXPECT_NE(saved, tool.rows()[0].deck) << "a copy";
    EXPECT_TRUE(saved->is_custom);
    EXPECT_FALSE(tool.rows()[0].deck->is_custom);
    EXPECT_EQ(saved->title, "Weekly #1");
    EXPECT_EQ(saved->category, Deck::CATEGORY_CUSTOM);
    for (const auto& [rarity, heroes] : saved->characters_per_rarity) {
        EXPECT_EQ(heroes.size(), static_cast<size_t>(Deck::CHARACTERS_PER_RARITY));
    }
    // The file path is derived from the new title, so the copy exists on disk and not just in the
    // deck manager.
    EXPECT_TRUE(menus.run.files.exists(*DeckManager::deck_file_path("Weekly #1")));
    EXPECT_GT(menu_presenter.refreshes, fillings);
    ASSERT_EQ(menu.custom_entries().size(), 1u);
    EXPECT_EQ(menu.custom_entries()[0].title, "Weekly #1");
}

TEST_F(WeeklyTool, AReleaseBuildHasNoToolAndSendsNothing) {
    put_week(5);
    connect();
    // The client is a debug one with the credential, and only the context says release. The
    // refusal must therefore come from the tool itself, not from a client that cannot upload.
    WeeklyDebugContainer tool(context(false), presenter);
    EXPECT_FALSE(tool.present());
    tool.open();
    tool.upload(6);
    // The row is built by hand around a real deck, because the tool lists none. Nothing but the
    // tool's absence can then stop the save.
    tool.save(Row{.kind = Row::Kind::ENTRY, .week = 5, .deck = menus.run.decks->active_deck(), .title = "Weekly #5"});
    // The condition is never true, so the frames run for the full time limit. A request sent by
    // mistake gets the chance to arrive before the server is checked.
    test_support::run_frames_until(
        tree, [] { return false; }, 0.3);
    EXPECT_TRUE(tool.rows().empty());
    EXPECT_EQ(presenter.refreshes, 0);
    EXPECT_EQ(server_weeks(), (std::vector<int64_t>{5}));
    EXPECT_TRUE(menus.run.decks->custom_decks().empty());
}

}  // namespace
}  // namespace game
