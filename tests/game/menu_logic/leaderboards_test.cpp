// The leaderboards' rules: which server records become entries of which
// table, what a hostile record turns into, the rows shown for a window, and
// where the table of all players starts.

#include "game/menu_logic/leaderboards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online/fake_desktop_store.h"
#include "menu_fixture.h"
#include "support/platform_world.h"

namespace game {
namespace {

using json = nlohmann::json;
using L = Leaderboards;

// Both ids are too large for 32 bits but fit a signed 64-bit value, which is how an entry is
// compared further down.
constexpr uint64_t ME = 76561190000000001ull;
constexpr uint64_t FRIEND = 76561190000000002ull;

// Rating and name are taken as JSON, so a case can pass a value of the wrong kind. A null name
// leaves the field out of the record altogether.
json steam(const std::string& id, json elo, json name) {
    json r{{"external_provider", "steam"}, {"external_id", id}, {"elo", std::move(elo)}};
    if (!name.is_null()) r["player_name"] = std::move(name);
    return r;
}
json google(const std::string& id, int elo, const std::string& name) {
    return {{"external_provider", "google"}, {"external_id", id}, {"elo", elo}, {"player_name", name}};
}

// Keeps the order of the list, so one comparison checks who is listed and also how they are
// sorted.
std::vector<std::string> names(const std::vector<L::PlayerData>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.player_name);
    return out;
}

// The identity of a player signed in to the desktop store, with one friend. The mobile fields stay
// unset.
L::Identity on_the_store() {
    L::Identity me;
    me.steam_id = ME;
    me.steam_friends = {FRIEND};
    return me;
}

// The same records are read under several identities, because who is asking decides which entries
// at zero stay, whose name is replaced and who goes into the friends' table.
TEST(Leaderboards, RecordsBecomeEntriesByProviderRatingAndWhoTheyAre) {
    // The records are unsorted on purpose. Sorted by rating they read 90, 70, 60, 40, 10 and 0.
    // The portal record and the one without a provider have 500 and would lead the table if they
    // were let in.
    const json records = json::array({
        steam(std::to_string(ME), 40, "Me on the server"),
        steam(std::to_string(FRIEND), 0, "Friend at zero"),
        steam("76561190000000009", 0, "Stranger at zero"),
        steam("76561190000000010", 90, "Best"),
        google("g-friend", 60, "Phone friend"),
        google("g-me", 10, "Phone me"),
        {{"external_provider", "crazygames"}, {"external_id", "token"}, {"elo", 500}, {"player_name", "Portal"}},
        {{"external_id", "1"}, {"elo", 500}, {"player_name", "No provider"}},
        steam("76561190000000011", 70, nullptr),
    });
    struct Case {
        const char* name;
        L::Identity identity;
        std::vector<std::string> all;
        std::vector<std::string> friends;
    };
    // For this identity the store friend is a stranger, so the entry at zero drops out and five of
    // the six remain.
    L::Identity mobile;
    mobile.google_id = "g-me";
    mobile.google_friends = {"g-friend"};
    L::Identity renamed = on_the_store();
    // The display name replaces the server's name only for the player's own entry, in both tables.
    renamed.name_override = "Ada";
    const Case cases[] = {
        {"the store",
         on_the_store(),
         {"Best", "Unknown", "Phone friend", "Me on the server", "Phone me", "Friend at zero"},
         {"Me on the server", "Friend at zero"}},
        {"the store with a display name",
         renamed,
         {"Best", "Unknown", "Phone friend", "Ada", "Phone me", "Friend at zero"},
         {"Ada", "Friend at zero"}},
        {"the mobile services",
         mobile,
         {"Best", "Unknown", "Phone friend", "Me on the server", "Phone me"},
         {"Phone friend", "Phone me"}},
        // On the web portal and without a platform nobody is the player or a friend.
        {"no platform", L::Identity{}, {"Best", "Unknown", "Phone friend", "Me on the server", "Phone me"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const L::Lists lists = L::read_players(records, c.identity);
        EXPECT_EQ(names(lists.all), c.all);
        EXPECT_EQ(names(lists.friends), c.friends);
    }
    // Read once more to look at fields other than the name: the own mark, the ids of both kinds
    // and the rating.
    const L::Lists store = L::read_players(records, on_the_store());
    ASSERT_EQ(store.all.size(), 6u);
    EXPECT_TRUE(store.all[3].is_player);
    EXPECT_EQ(store.all[3].steam_id, static_cast<int64_t>(ME));
    EXPECT_EQ(store.all[0].elo, 90);
    EXPECT_EQ(store.all[2].google_id, "g-friend");
}

// Each record is read alone, so a case shows what becomes of that one record: a cleaned name, the
// name Unknown, or no entry at all.
TEST(Leaderboards, HostileRecordsAreShownSafelyOrDropped) {
    const std::string long_name(10000, 'W');
    struct Case {
        const char* name;
        json record;
        // The shown name; empty: the record is dropped.
        std::string shown;
    };
    // Broken text is repaired and not rejected, while a rating or id of the wrong kind drops the
    // record. Control characters vanish but the plain [31m after one stays, and a run of invalid
    // bytes becomes one replacement character.
    const Case cases[] = {
        {"mark-up stays text", steam("1", 5, "[b]Big[/b] [cd:x]"), "[b]Big[/b] [cd:x]"},
        {"ten thousand characters", steam("2", 5, long_name), std::string(17, 'W') + "..."},
        {"control characters", steam("3", 5, "A\nB\tC\x1b[31m\x7f"), "ABC[31m"},
        {"invalid UTF-8", steam("4", 5, std::string("Ab\xff\xfe\xc3 d\xe2\x82")), "Ab\xef\xbf\xbd d\xef\xbf\xbd"},
        {"an over-long slash",
         steam("5", 5,
               std::string("a\xc0\xaf"
                           "b")),
         "a\xef\xbf\xbd"
         "b"},
        {"direction overrides",
         steam("6", 5,
               "\xe2\x80\xae"
               "evil"),
         "evil"},
        {"only blanks", steam("7", 5, "   \n "), "Unknown"},
        {"a name of another kind", steam("8", 5, json::array({1})), "Unknown"},
        {"a negative rating", steam("9", -5, "Minus"), ""},
        {"a huge rating", steam("10", json(int64_t{1} << 62), "Huge"), ""},
        {"a real rating", steam("11", 5.5, "Real"), ""},
        {"a rating as text", steam("12", "5", "Text"), ""},
        {"a store id that is no number", steam("12x", 5, "Id"), ""},
        {"a store id beyond 64 bits", steam("99999999999999999999", 5, "Id"), ""},
        {"a negative store id", steam("-3", 5, "Id"), ""},
        {"a mobile id of another kind",
         json{{"external_provider", "google"}, {"external_id", 7}, {"elo", 5}, {"player_name", "G"}}, ""},
        {"a provider of another kind", json{{"external_provider", 1}, {"elo", 5}, {"player_name", "P"}}, ""},
        {"no store id", json{{"external_provider", "steam"}, {"elo", 5}, {"player_name", "No id"}}, "No id"},
        {"no rating is a stranger at zero", json{{"external_provider", "steam"}, {"player_name", "Zero"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The identity is empty, so every record belongs to a stranger; that is why a missing
        // rating, read as zero, leads to no entry.
        const L::Lists lists = L::read_players(json::array({c.record}), L::Identity{});
        if (c.shown.empty()) {
            EXPECT_TRUE(lists.all.empty());
        } else {
            ASSERT_EQ(lists.all.size(), 1u);
            EXPECT_EQ(lists.all[0].player_name, c.shown);
        }
    }
    // An answer that is not a list of records shows nothing; other records stay.
    for (const json& answer : {json(), json::object(), json("players"), json(3), json::array({1, "x", nullptr})}) {
        // An identity with a friend is used here, so the friends' table is also shown to stay
        // empty.
        const L::Lists lists = L::read_players(answer, on_the_store());
        EXPECT_TRUE(lists.all.empty() && lists.friends.empty()) << answer.dump();
    }
    // The number in the list is skipped and the record after it is still read, so one bad element
    // does not cost the whole answer.
    EXPECT_EQ(L::read_players(json::array({7, steam("1", 3, "Kept")}), {}).all.size(), 1u);
}

TEST(Leaderboards, NamesAreCutToTheirLengthByCharacters) {
    struct Case {
        std::string in;
        size_t length;
        std::string out;
    };
    // The three dots count towards the length: 21 characters cut to 20 keep 17. With length 5,
    // eight wide characters keep 2. With length 6, the first three of "ab cd ef" end in a blank,
    // which is dropped before the dots.
    const Case cases[] = {
        {"Exactly twenty chars", 20, "Exactly twenty chars"},
        {"Twenty-one characters", 20, "Twenty-one charac..."},
        // Wide characters count once each and are never split.
        {"\xe4\xb8\xad\xe6\x96\x87\xe5\x90\x8d\xe5\xad\x97\xe5\xbe\x88\xe9\x95\xbf", 5, "\xe4\xb8\xad\xe6\x96\x87..."},
        {"  padded  ", 20, "padded"},
        {"ab cd ef", 6, "ab..."},
    };
    for (const Case& c : cases) EXPECT_EQ(L::clean_name(c.in, c.length), c.out) << c.in;
}

// Writes the calls into one list, so their order can be checked as well as their number.
struct RecordingPresenter : LeaderboardsPresenter {
    std::vector<std::string> calls;
    void show_loading(bool shown) override { calls.push_back(shown ? "loading" : "loaded"); }
    void show_tables() override { calls.push_back("tables"); }
    void scroll_all_to(int first) override { calls.push_back("scroll " + std::to_string(first)); }
};

// The first row shown is the own row minus four, but not below zero. Place 20 is row 19 and starts
// at 15, place 6 is row 5 and starts at 1, and place 3 would give -2 and starts at 0.
TEST(Leaderboards, TheTableOfAllPlayersStartsFourRowsAboveTheOwnEntry) {
    json records = json::array();
    // Ratings fall by one as ids rise by one, so player i ends up in row i and a place can be
    // turned into an account id.
    for (int i = 0; i < 30; ++i) records.push_back(steam(std::to_string(1000 + i), 300 - i, "P" + std::to_string(i)));
    struct Case {
        int own_place;  // 1 = best; 0: not listed
        int first;
    };
    for (const Case& c : {Case{3, 0}, Case{20, 15}, Case{5, 0}, Case{6, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.own_place);
        auto store = std::make_shared<FakeDesktopStore>();
        // Account 1 occurs in no record, which makes the player unlisted.
        store->account = c.own_place > 0 ? static_cast<uint64_t>(1000 + c.own_place - 1) : 1;
        PlatformManager::Options o;
        o.store = store;
        test_support::PlatformWorld w(BuildFeatures{"steam"}, o);
        w.platform->init();
        test_support::MenuGame g;
        MenuContext context = g.context();
        context.platform = w.platform.get();
        RecordingPresenter presenter;
        Leaderboards boards(context, presenter);
        // The records are handed over directly, so the test needs no server.
        boards.take_players(records);
        EXPECT_EQ(boards.own_row(), c.own_place - 1);
        // The tables are filled before the scroll, which needs their rows, and the loading
        // indicator goes last.
        EXPECT_EQ(presenter.calls, (std::vector<std::string>{"tables", "scroll " + std::to_string(c.first), "loaded"}));
        if (c.own_place > 0) {
            EXPECT_TRUE(boards.rows(L::Table::ALL, c.own_place - 1, 1).front().own);
            // The player counts in the friends' table too, so it has one row although no friend is
            // listed.
            EXPECT_EQ(boards.row_count(L::Table::FRIENDS), 1);
        }
    }
}

TEST(Leaderboards, WithoutTheServerBothTablesStayEmptyAndTheIndicatorGoes) {
    test_support::MenuGame g;
    RecordingPresenter presenter;
    Leaderboards boards(g.context(), presenter);
    boards.open();
    // A missing server ends in the same steps as an answer, with an empty list. Skipping them
    // would leave the loading indicator on the screen.
    EXPECT_EQ(presenter.calls, (std::vector<std::string>{"loading", "tables", "scroll 0", "loaded"}));
    EXPECT_FALSE(boards.is_loading());
    EXPECT_EQ(boards.row_count(L::Table::ALL), 0);
    EXPECT_EQ(boards.row_count(L::Table::FRIENDS), 0);
    EXPECT_TRUE(boards.rows(L::Table::ALL, 0, 14).empty());
    EXPECT_EQ(boards.headers(), (std::array<std::string, 3>{"Rank", "Player name", "mmr"}));
}

// The view asks for a window of rows by first row and count. Rows are counted from zero, the
// places shown from one.
TEST(Leaderboards, TheRowProviderNumbersFromOneAndCutsTheWindowAtTheLastRow) {
    json records = json::array();
    for (int i = 0; i < 30; ++i) records.push_back(steam(std::to_string(1000 + i), 300 - i, "P" + std::to_string(i)));
    test_support::MenuGame g;
    RecordingPresenter presenter;
    Leaderboards boards(g.context(), presenter);
    boards.take_players(records);
    ASSERT_EQ(boards.row_count(L::Table::ALL), 30);
    const std::vector<L::Row> rows = boards.rows(L::Table::ALL, 27, 14);
    // Of the 14 rows asked for from row 27, only 27, 28 and 29 exist. The first shows place 28 and
    // the rating 300 - 27 = 273.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].place, "28.");
    EXPECT_EQ(rows[0].name, "P27");
    EXPECT_EQ(rows[0].elo, "273");
    EXPECT_EQ(rows[2].place, "30.");
    EXPECT_TRUE(boards.rows(L::Table::ALL, 30, 14).empty());
    // A first row below zero is raised to the top of the table, so the first row returned is place
    // 1.
    EXPECT_EQ(boards.rows(L::Table::ALL, -2, 2).front().place, "1.");
    // Without the store the player has no row, and the table starts at the top.
    EXPECT_EQ(boards.own_row(), -1);
    EXPECT_EQ(presenter.calls, (std::vector<std::string>{"tables", "scroll 0", "loaded"}));
}

// The stick gives a direction and not a speed: 0.5 and 1.0 both move one row. A push of 0.3 is
// still ignored, 0.5 already counts, and the sign alone decides between up and down.
TEST(Leaderboards, TheStickMovesOneRowOnceItIsPushedHalfway) {
    struct Case {
        float axis;
        int rows;
    };
    for (const Case& c : {Case{0.0f, 0}, Case{0.2f, 0}, Case{-0.19f, 0}, Case{0.3f, 0}, Case{0.5f, 1}, Case{0.9f, 1},
                          Case{1.0f, 1}, Case{-0.6f, -1}, Case{-1.0f, -1}}) {
        EXPECT_EQ(L::stick_rows(c.axis), c.rows) << c.axis;
    }
}

}  // namespace
}  // namespace game
