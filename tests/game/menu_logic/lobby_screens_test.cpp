// The lobby screens' rules against the real local server: a lobby created
// with a password, found in the list and joined by name (a wrong password
// first), the members getting ready and the host starting; a lobby the
// server still counts the player in is left; and the round's results as the
// end screen lists them.

#include <gtest/gtest.h>

#include "game/build_settings.h"
#include "game/menu_logic/end_screen.h"
#include "game/menu_logic/join_direct_popup.h"
#include "game/menu_logic/lobby_battle_results_overview.h"
#include "game/menu_logic/lobby_creation_popup.h"
#include "game/menu_logic/lobby_list.h"
#include "game/menu_logic/lobby_overview.h"
#include "game/online/lobby_handle.h"
#include "game/online/server_player_link.h"
#include "game/run/event_bus.h"
#include "menu_fixture.h"
#include "support/online_fixture.h"

namespace game {
namespace {

using nlohmann::json;

// The view's side of the list is replaced by a log, so a test can tell what the list asked to have
// opened without any pop-up existing. join_popups keeps the names in order, and the tests pass
// them on to a JoinDirectPopup themselves.
struct ListRecorder : LobbyListPresenter {
    int refreshes = 0;
    std::vector<std::string> join_popups;
    int creation_popups = 0;
    void refresh_entries() override { ++refreshes; }
    void open_join_popup(const std::string& name) override { join_popups.push_back(name); }
    void open_creation_popup() override { ++creation_popups; }
};
// One object serves both pop-ups: the single refresh() overrides the function of that name in both
// presenter bases, so a test can hand the same instance to creations and joins.
struct Refreshes : JoinDirectPopupPresenter, LobbyCreationPopupPresenter {
    int count = 0;
    void refresh() override { ++count; }
};
// Sounds are kept as a sequence and not as flags, so count() can tell a sound played once from one
// played twice.
struct OverviewRecorder : LobbyOverviewPresenter {
    std::vector<LobbyOverview::Sound> sounds;
    int panels = 0;
    void refresh() override {}
    void play_sound(LobbyOverview::Sound sound) override { sounds.push_back(sound); }
    void open_settings_panel(const Lobby::LobbySettings&) override { ++panels; }
    void show_connection_lost() override { ++connection_lost; }
    int connection_lost = 0;
    int count(LobbyOverview::Sound s) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), s)); }
};

// One player's game: its menus, its platform id from the server, its lobby handle and its joins.
struct Player {
    // The order matters: the link gets its online manager before the platform is attached to it,
    // the id is requested through that link, and the lobby handle is made only after the id has
    // come. The id check is an EXPECT because gtest's fatal assertions return from the function
    // and cannot be used in a constructor.
    Player(test_support::OnlineFixture& f, const std::string& name)
        : fixture(f), link(g.profile, g.run.platform, [name] { return name; }) {
        link.set_online(f.online.get());
        g.run.platform.attach_server(&link);
        // The player's name is also passed as the external id, which is why the players within one
        // test have different names.
        g.run.platform.request_or_create_player_id_from_external("steam", name);
        // The id comes from the server over later frames. Until then it is negative, so zero
        // already counts as a valid id.
        EXPECT_TRUE(test_support::run_frames_until(f.tree, [&] { return g.run.platform.get_player_id() >= 0; }));
        handle.emplace(f.tree.root(), Lobby::Context{f.online.get(), test_support::run_lookup(), &random}, &events);
        connections += events.joined_lobby.connect([this](Lobby* lobby) { joined.push_back(lobby); });
    }
    // Starts from the menu game's own context and points the online parts at this player's
    // objects. These are raw pointers into the Player, so it has to outlive every screen built
    // from the context, and the handle must already be filled because it is dereferenced here.
    MenuContext context() {
        MenuContext c = g.context();
        c.online = fixture.online.get();
        c.lobby = &*handle;
        c.events = &events;
        c.tree = &fixture.tree;
        return c;
    }
    int64_t id() const { return g.run.platform.get_player_id(); }
    Lobby* lobby() const { return handle->lobby(); }

    test_support::OnlineFixture& fixture;
    // Members are built in the order they are declared, and link takes references into g, so g has
    // to stay above it.
    test_support::MenuGame g;
    ServerPlayerLink link;
    engine::Random random{3};
    EventBus events;
    // Optional because it can only be made in the constructor's body, after the id has arrived. It
    // stands below random and events, whose addresses it is given, so it is destroyed before them.
    std::optional<LobbyHandle> handle;
    // Filled from the joined_lobby event and not owned. A pointer here can outlive its lobby, so
    // after a lobby is freed only the number of entries may be used.
    std::vector<Lobby*> joined;
    engine::ConnectionList connections;
};

struct LobbyScreensTest : test_support::OnlineFixture {
    LobbyScreensTest() { start_connected(); }
    // Returns false when the time runs out and does not fail the test itself, so callers wrap it
    // in ASSERT_TRUE wherever the following lines depend on the condition.
    bool frames_until(const std::function<bool()>& done, double seconds = 10.0) {
        return test_support::run_frames_until(tree, done, seconds);
    }
    // What the game server answers a game, as a game asks it.
    json game_get(const std::string& path) {
        const auto r = test_support::http_call(admin_http, engine::HttpRequest::Method::GET, server.http() + path,
                                               {"Authorization: Basic " + std::string(build_settings::SERVER_AUTH)});
        // Exceptions are switched off for the parse: a body that is not JSON gives a discarded
        // value here and does not throw.
        return json::parse(r.body, nullptr, false);
    }
    json lobbies() { return game_get("/lobbies"); }
    // The answer holds a lobby_id only while the server counts the player in a lobby. The tests
    // read it with -1 as the default, so a missing seat shows up as a failed comparison and not as
    // an exception.
    json membership(int64_t player) { return game_get("/lobbies/players/" + std::to_string(player)); }
};

// One continuous story: each stage uses the lobby, the list or the views left by the one before,
// so the stages cannot be reordered. The waits are ASSERTs because later lines dereference what
// they wait for.
TEST_F(LobbyScreensTest, ACreatedPasswordLobbyIsFoundInTheListAndJoinedByNameThenBothGetReadyAndStart) {
    Player host(*this, "host");
    Player guest(*this, "guest");

    // The host creates "Den" with a password for four players.
    Refreshes shown;
    LobbyCreationPopup create(host.context(), shown);
    EXPECT_FALSE(create.create_enabled()) << "no name yet";
    create.set_lobby_name("Den");
    create.set_password("open sesame");
    // The limit comes in as a fraction and is held as a whole number: 4.4 becomes 4, which is also
    // what the server lists below.
    create.set_max_players(4.4);
    EXPECT_EQ(create.max_players(), 4);
    int create_closed = 0;
    engine::Connection on_close = create.closed.connect([&] { ++create_closed; });
    create.create();
    // No frame has run since create(), so the answer cannot have been handled yet and the pop-up
    // must still be waiting.
    EXPECT_TRUE(create.is_waiting());
    // Creating a lobby also joins it: the creator hears of it through the same joined_lobby event
    // as a guest does. host.lobby() is dereferenced next, so going on without it would crash.
    ASSERT_TRUE(frames_until([&] { return !host.joined.empty(); }));
    EXPECT_EQ(create_closed, 1);
    EXPECT_FALSE(create.is_waiting());
    EXPECT_FALSE(create.failure_visible());
    Lobby& den = *host.lobby();
    EXPECT_EQ(host.joined.front(), &den);
    OverviewRecorder host_seen;
    LobbyOverview host_view(host.context(), host_seen, den);
    host_view.open();
    ASSERT_TRUE(frames_until([&] { return host_view.player_entries().size() == 1; }));
    const json listed = lobbies();
    ASSERT_EQ(listed.size(), 1u) << listed.dump();
    EXPECT_EQ(listed[0]["lobby_name"], "Den");
    EXPECT_EQ(listed[0]["max_players"], 4);
    EXPECT_EQ(listed[0]["has_password"], true);
    EXPECT_EQ(membership(host.id()).value("lobby_id", int64_t{-1}), den.lobby_id);

    // The same name again: the notice, and no second lobby.
    LobbyCreationPopup again(guest.context(), shown);
    again.set_lobby_name("Den");
    again.create();
    ASSERT_TRUE(frames_until([&] { return !again.is_waiting(); }));
    // A taken name has its own notice, separate from the general failure, and the two must not
    // show together.
    EXPECT_TRUE(again.name_taken_visible());
    EXPECT_FALSE(again.failure_visible());
    EXPECT_EQ(lobbies().size(), 1u);

    // The guest finds it in the list; its join asks for the password.
    ListRecorder rows;
    LobbyList list(guest.context(), rows);
    list.open();
    // Checked before any frame runs, while the request made by open() is still unanswered.
    EXPECT_FALSE(list.enabled(LobbyList::Button::REFRESH)) << "while the list is filled";
    ASSERT_TRUE(frames_until([&] { return !list.is_filling(); }));
    EXPECT_TRUE(list.enabled(LobbyList::Button::REFRESH));
    ASSERT_EQ(list.entries().size(), 1u);
    // A reference into the list's own entries, good only as long as the list is not filled again.
    // Joining a row with a password just asks for the pop-up, so it stays valid here.
    const LobbyList::Entry& row = list.entries().front();
    EXPECT_EQ(row.shown_name, "Den");
    EXPECT_EQ(row.count_text(), "1/4");
    EXPECT_TRUE(row.has_password);
    EXPECT_TRUE(row.can_join());
    list.join(row);
    EXPECT_EQ(rows.join_popups, std::vector<std::string>{"Den"});
    EXPECT_EQ(guest.lobby(), nullptr) << "nothing is joined without the password";

    // A wrong password says so, and the pop-up stays for another try.
    JoinDirectPopup by_name(guest.context(), shown, rows.join_popups.front());
    by_name.set_password("wrong");
    by_name.join();
    EXPECT_TRUE(by_name.is_loading());
    EXPECT_FALSE(by_name.join_enabled()) << "one join at a time";
    ASSERT_TRUE(frames_until([&] { return by_name.error_visible(); }));
    // One text covers both reasons. The lobby holds one player of four at this point, so here it
    // is the password that was refused.
    EXPECT_EQ(by_name.error_text(), "Couldn't join: the lobby is full or the password is wrong");
    EXPECT_FALSE(by_name.is_loading());
    EXPECT_TRUE(guest.joined.empty());
    EXPECT_FALSE(list.is_closed());
    // The server may answer with nothing at all or with an object lacking lobby_id; both mean that
    // the guest holds no seat.
    EXPECT_TRUE(membership(guest.id()).empty() || !membership(guest.id()).contains("lobby_id"));

    by_name.set_password("open sesame");
    by_name.join();
    // The old error goes away with the press itself, before the server has answered the new try.
    EXPECT_FALSE(by_name.error_visible());
    ASSERT_TRUE(frames_until([&] { return !guest.joined.empty(); }));
    // The pop-up was never given the list, so the list has to learn of the join through what the
    // guest's screens share in their context.
    EXPECT_TRUE(list.is_closed()) << "a join closes the list";
    EXPECT_FALSE(list.enabled(LobbyList::Button::BACK));
    Lobby& seat = *guest.lobby();
    EXPECT_EQ(seat.lobby_id, den.lobby_id);
    EXPECT_EQ(membership(guest.id()).value("lobby_id", int64_t{-1}), den.lobby_id);

    // Both overviews: the host's crown, nobody ready, start only for the host and only once all are ready.
    OverviewRecorder guest_seen;
    LobbyOverview guest_view(guest.context(), guest_seen, seat);
    guest_view.open();
    // The two views are fed over separate connections and either may be ahead, so the wait covers
    // both rows and the other player's name on each side.
    ASSERT_TRUE(frames_until([&] {
        return host_view.player_entries().size() == 2 && guest_view.player_entries().size() == 2 &&
               !guest_view.shown_player_name(host.id()).empty() && !host_view.shown_player_name(guest.id()).empty();
    }));
    EXPECT_EQ(host_view.player_entries()[0].player_id, host.id()) << "earliest first";
    EXPECT_TRUE(guest_view.entry(host.id())->is_host);
    EXPECT_FALSE(guest_view.entry(guest.id())->is_host);
    EXPECT_EQ(guest_view.shown_name(), "Den");
    EXPECT_TRUE(guest_view.is_public());
    // Exactly one: the host's own row appearing made no door sound.
    EXPECT_EQ(host_seen.count(LobbyOverview::Sound::DOOR_OPEN), 1) << "the guest came in";
    EXPECT_TRUE(host_view.visible(LobbyOverview::Button::START));
    EXPECT_FALSE(guest_view.visible(LobbyOverview::Button::START));
    EXPECT_TRUE(host_view.enabled(LobbyOverview::Button::SETTINGS));
    EXPECT_FALSE(guest_view.enabled(LobbyOverview::Button::SETTINGS));
    EXPECT_FALSE(host_view.enabled(LobbyOverview::Button::START));

    // The host's settings, out of range where typed, arrive clamped at the guest.
    guest_view.press(LobbyOverview::Button::SETTINGS);
    EXPECT_EQ(guest_seen.panels, 0);
    host_view.press(LobbyOverview::Button::SETTINGS);
    EXPECT_EQ(host_seen.panels, 1);
    // A copy of the current settings, so the fields not set here are sent unchanged. Of the three
    // that are set, 3 lives is within range, while a round time of 2 is raised to 5 and 99
    // restored lives are cut to 10.
    Lobby::LobbySettings wanted = den.settings;
    wanted.start_lives = 3;
    wanted.round_time = 2;
    wanted.first_aid_kit_max_lives_restored = 99;
    host_view.save_settings(wanted);
    // start_lives serves as the sign that the new settings have arrived, since its value passes
    // through unclamped. That needs it to differ from 3 beforehand.
    ASSERT_TRUE(frames_until([&] { return seat.settings.start_lives == 3; }));
    EXPECT_EQ(seat.settings.round_time, 5);
    EXPECT_EQ(seat.settings.first_aid_kit_max_lives_restored, 10);
    EXPECT_EQ(guest_view.settings_tooltip(),
              "start_lives: 3\nround_time: 5\nextra_time: " + std::to_string(seat.settings.extra_time) +
                  "\nfirst_aid_kit_game_round: " + std::to_string(seat.settings.first_aid_kit_game_round) +
                  "\nfirst_aid_kit_max_lives_restored: 10");

    // One ready of two: no start; the second ready rings the bell and opens start.
    guest_view.press(LobbyOverview::Button::READY);
    // The press changes nothing locally. The row turns ready only when the server's message comes
    // back, so a view does not show a state the server has not accepted.
    EXPECT_FALSE(guest_view.entry(guest.id())->is_ready) << "the row waits for the server";
    ASSERT_TRUE(frames_until([&] { return host_view.entry(guest.id())->is_ready; }));
    EXPECT_FALSE(host_view.enabled(LobbyOverview::Button::START));
    EXPECT_EQ(host_seen.count(LobbyOverview::Sound::BELL), 0);
    host_view.press(LobbyOverview::Button::READY);
    ASSERT_TRUE(frames_until([&] { return host_view.enabled(LobbyOverview::Button::START); }));
    EXPECT_EQ(host_seen.count(LobbyOverview::Sound::BELL), 1);

    // Start, pressed twice, starts one game; both begin a lobby run and go to the shop.
    host_view.press(LobbyOverview::Button::START);
    // No frame runs between the two presses, so the second comes before any answer to the first
    // has been handled. The single shop change and the single GAME_START sound below show that it
    // adds nothing.
    host_view.press(LobbyOverview::Button::START);
    ASSERT_TRUE(frames_until([&] { return host_view.is_closed() && guest_view.is_closed(); }));
    for (Player* p : {&host, &guest}) {
        EXPECT_EQ(p->g.scenes.calls, std::vector<std::string>{"shop"});
        ASSERT_NE(p->g.game().run().state(), nullptr);
        EXPECT_TRUE(p->g.game().run().is_custom_lobby());
        EXPECT_EQ(p->g.game().run().state()->game_round, 1);
        EXPECT_EQ(p->g.music.calls.back(), "fade");
    }
    EXPECT_EQ(host_seen.count(LobbyOverview::Sound::GAME_START), 1);
    // A started lobby cannot be joined from the list.
    LobbyList later(guest.context(), rows);
    later.open();
    ASSERT_TRUE(frames_until([&] { return !later.is_filling(); }));
    ASSERT_EQ(later.entries().size(), 1u);
    EXPECT_EQ(later.entries().front().lobby_state, 1);
    // There is still room, two players of four, so it is the lobby's state of 1 alone that rules
    // out joining.
    EXPECT_FALSE(later.entries().front().can_join());
}

// Covers joins refused for three reasons, an unknown name, a lobby filled in the meantime and a
// server that is gone, and checks after each that the player can go on using the screen.
TEST_F(LobbyScreensTest, JoinsThatCannotBeMadeSaySoAndLeaveTheListUsable) {
    Player host(*this, "host");
    Player guest(*this, "guest");
    Refreshes shown;
    LobbyCreationPopup create(host.context(), shown);
    create.set_lobby_name("Pair");
    // Two seats, so that one more player besides the host is enough to fill the lobby.
    create.set_max_players(2);
    create.create();
    ASSERT_TRUE(frames_until([&] { return !host.joined.empty(); }));

    JoinDirectPopup missing(guest.context(), shown, "Nobody's");
    missing.join();
    ASSERT_TRUE(frames_until([&] { return missing.error_visible(); }));
    EXPECT_EQ(missing.error_text(), "Couldn't find lobby");
    EXPECT_FALSE(missing.is_loading());
    // After a failed search the same name can be tried again at once; only an empty name disables
    // the button.
    EXPECT_TRUE(missing.join_enabled());
    missing.set_lobby_name("");
    EXPECT_FALSE(missing.join_enabled());

    // A third player fills the lobby after the guest's list was filled.
    ListRecorder rows;
    LobbyList list(guest.context(), rows);
    list.open();
    ASSERT_TRUE(frames_until([&] { return !list.is_filling() && !list.entries().empty(); }));
    // A copy and not a reference: the failed join below fills the list again, which replaces the
    // entries a reference would point into.
    const LobbyList::Entry row = list.entries().front();
    EXPECT_FALSE(row.has_password);
    Player third(*this, "third");
    JoinDirectPopup filler(third.context(), shown, "Pair");
    filler.join();
    ASSERT_TRUE(frames_until([&] { return !third.joined.empty(); }));
    // The copied row still says 1/2, so the list lets the join through and it is the server that
    // refuses it.
    list.join(row);
    // The refusal both sets the notice and starts a new fill, so the wait needs both conditions
    // before the entries are read.
    ASSERT_TRUE(frames_until([&] { return !list.notice().empty() && !list.is_filling(); }));
    EXPECT_EQ(list.notice(), "Couldn't join the lobby");
    EXPECT_TRUE(guest.joined.empty());
    EXPECT_FALSE(list.is_closed());
    ASSERT_EQ(list.entries().size(), 1u) << "filled again";
    EXPECT_EQ(list.entries().front().count_text(), "2/2");
    EXPECT_FALSE(list.entries().front().can_join());
    list.press(LobbyList::Button::REFRESH);
    EXPECT_TRUE(list.notice().empty());

    // The server out of reach: the list stays empty with refresh enabled, a join by name finds nothing,
    // and a creation shows its failure.
    server.stop();
    // The refresh pressed above may still be running when the server stops. It has to end first,
    // because REFRESH is disabled while the list is being filled and the next press would do
    // nothing.
    ASSERT_TRUE(frames_until([&] { return !list.is_filling(); }));
    list.press(LobbyList::Button::REFRESH);
    // Twice the usual time, as a request to a stopped server may take longer to give up.
    ASSERT_TRUE(frames_until([&] { return !list.is_filling(); }, 20));
    EXPECT_TRUE(list.entries().empty());
    EXPECT_TRUE(list.enabled(LobbyList::Button::REFRESH));
    JoinDirectPopup offline(guest.context(), shown, "Pair");
    offline.join();
    ASSERT_TRUE(frames_until([&] { return !offline.is_loading(); }, 20));
    // To the player an unreachable server looks the same as an unknown name, since in both cases
    // the search yields no lobby.
    EXPECT_EQ(offline.error_text(), "Couldn't find lobby");
    LobbyCreationPopup no_server(guest.context(), shown);
    no_server.set_lobby_name("Later");
    no_server.create();
    ASSERT_TRUE(frames_until([&] { return !no_server.is_waiting(); }, 20));
    EXPECT_TRUE(no_server.failure_visible());
    EXPECT_FALSE(no_server.is_closed());
}

TEST_F(LobbyScreensTest, OpeningTheListLeavesALobbyTheServerStillCountsThePlayerIn) {
    Player host(*this, "host");
    Player guest(*this, "guest");
    Refreshes shown;
    LobbyCreationPopup create(host.context(), shown);
    create.set_lobby_name("Old");
    create.create();
    ASSERT_TRUE(frames_until([&] { return !host.joined.empty(); }));
    JoinDirectPopup join(guest.context(), shown, "Old");
    join.join();
    ASSERT_TRUE(frames_until([&] { return !guest.joined.empty(); }));
    // Taken now because guest.lobby() becomes null further down, while the id is still needed to
    // check the seat on the server.
    const int64_t old_id = guest.lobby()->lobby_id;
    // The game starts, and the guest's game goes without leaving (a crash): the server keeps the seat.
    Lobby& den = *host.lobby();
    Lobby& seat = *guest.lobby();
    // Readiness is set only once the host's copy knows both players and the guest's lobby has its
    // starting state.
    ASSERT_TRUE(frames_until([&] { return den.lobby_players.size() == 2 && seat.is_initialized; }));
    den.set_ready(true);
    seat.set_ready(true);
    // Waits for the guest's flag to come round through the server to the host's copy before the
    // host starts the game.
    ASSERT_TRUE(frames_until([&] { return den.lobby_players.at(guest.id()).is_ready; }));
    int started = 0;
    engine::Connection on_start = seat.game_started.connect([&] { ++started; });
    den.start_game();
    ASSERT_TRUE(frames_until([&] { return started == 1; }));
    // Frees the lobby without leaving it first. The freeing happens in a later frame, after which
    // seat dangles and must not be used again.
    seat.queue_free();
    ASSERT_TRUE(frames_until([&] { return guest.lobby() == nullptr; }));
    // The condition is never true, so this simply lets 0.3 seconds of frames pass and its result
    // is ignored. It gives the server time to notice the lost connection, so the next check shows
    // that the seat really outlasts it.
    frames_until([] { return false; }, 0.3);
    ASSERT_EQ(membership(guest.id()).value("lobby_id", int64_t{-1}), old_id);

    const size_t joins = guest.joined.size();
    ListRecorder rows;
    LobbyList list(guest.context(), rows);
    list.open();
    // Three waits look at the leaving from three sides: the server's record, the host's copy of
    // the player and the guest's own handle, which must end up empty.
    ASSERT_TRUE(frames_until([&] { return !membership(guest.id()).contains("lobby_id"); })) << membership(guest.id());
    // The player's row stays in the host's lobby after the leave and is only marked as not
    // connected; at() would throw if the row were removed.
    ASSERT_TRUE(frames_until([&] { return !den.lobby_players.at(guest.id()).is_connected_to_lobby; }));
    ASSERT_TRUE(frames_until([&] { return guest.lobby() == nullptr; }));
    EXPECT_EQ(guest.joined.size(), joins) << "leaving is not a join";
    // Unlike a join, which closes the list, leaving an old lobby keeps it open for choosing a new
    // one.
    EXPECT_FALSE(list.is_closed());
}

// A field that is absent or of the wrong type falls back to its default without spoiling the
// others. In the fifth case the player count is the text "1" and reads as 0, while the numeric
// limit of 4 is kept, giving "0/4"; the text "yes" does not count as a password flag.
TEST(LobbyListEntry, SummariesReadFieldByField) {
    struct Case {
        const char* summary;
        const char* count;
        bool can_join;
        bool has_password;
    };
    const Case cases[] = {
        {R"({"id":3,"lobby_name":"a","player_count":1,"max_players":4,"has_password":false,"lobby_state":0})", "1/4",
         true, false},
        {R"({"id":3,"lobby_name":"a","player_count":4,"max_players":4,"has_password":true,"lobby_state":0})", "4/4",
         false, true},
        {R"({"id":3,"lobby_name":"a","player_count":1,"max_players":4,"lobby_state":1})", "1/4", false, false},
        {R"({"id":3,"lobby_name":"a"})", "0/0", false, false},
        {R"({"id":"3","lobby_name":7,"player_count":"1","max_players":4,"has_password":"yes"})", "0/4", false, false},
        {R"([1,2])", "0/0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        const auto entry = LobbyList::Entry::from_summary(json::parse(c.summary));
        EXPECT_EQ(entry.count_text(), c.count);
        EXPECT_EQ(entry.can_join(), c.can_join);
        EXPECT_EQ(entry.has_password, c.has_password);
    }
    // Another player's name: no control characters, no mark-up read, cut.
    const auto named =
        LobbyList::Entry::from_summary(json{{"id", 1}, {"lobby_name", "[b]x[/b]\n\x1b" + std::string(200, 'w')}});
    EXPECT_EQ(named.shown_name.substr(0, 9), "[b]x[/b]w");
    EXPECT_LE(named.shown_name.size(), 32u);
    EXPECT_EQ(named.lobby_name.size(), 210u) << "joined by the name the server knows";
}

// These tests need no server: what it would send is handed straight to the lobby through
// handle_message(), so each effect is there when the call returns. tree stands above online, which
// is built from it, and online and random above the lobby that gets their addresses.
struct ResultsTest : ::testing::Test {
    engine::SceneTree tree;
    OnlineManager::Options options() {
        OnlineManager::Options o;
        o.production_ws = "ws://127.0.0.1:1";
        o.has_display = false;
        return o;
    }
    OnlineManager online{tree, options()};
    engine::Random random{7};
    Lobby lobby{Lobby::Context{&online, test_support::run_lookup(), &random}, 5, 10};
};

// A connection that drops under the overview closes it with a message; a player who left is told
// nothing, also when the connection drops afterwards.
TEST_F(ResultsTest, ADroppedConnectionClosesTheOverviewWithAMessageAndLeavingWithout) {
    test_support::MenuGame g;
    Lobby other{Lobby::Context{&online, test_support::run_lookup(), &random}, 6, 10};
    OverviewRecorder dropped_seen;
    OverviewRecorder left_seen;
    LobbyOverview dropped(g.context(), dropped_seen, lobby);
    LobbyOverview left(g.context(), left_seen, other);
    for (Lobby* l : {&lobby, &other}) l->handle_message(R"({"type":"connected"})");
    dropped.open();
    left.open();
    // The leave comes before the connection drops, so the drop meets a view that is already closed
    // and must not report anything.
    left.press(LobbyOverview::Button::LEAVE);
    EXPECT_TRUE(left.is_closed());
    // Two pings without an answer: the connection is gone.
    for (Lobby* l : {&lobby, &other}) {
        // The first ping goes out and gets no answer; the second finds it still open and closes
        // the lobby. No frames or waiting time are involved.
        l->ping_server();
        l->ping_server();
        ASSERT_TRUE(l->is_closed());
    }
    EXPECT_TRUE(dropped.is_closed());
    EXPECT_EQ(dropped_seen.connection_lost, 1);
    EXPECT_EQ(left_seen.connection_lost, 0);
}

TEST_F(ResultsTest, TheRoundsPairingsAreListedOnceWithTheirTrophies) {
    lobby.handle_message(R"({"type":"connected"})");
    lobby.handle_message(R"({"type":"player_joined","player_id":10})");
    // Only player 10 came in by message. Indexing the map creates the rows for 11 and 12, and the
    // id is then filled in by hand.
    for (int64_t id : {10, 11, 12}) lobby.lobby_players[id].player_id = id;
    LobbyBattleResultsOverview results(&lobby);
    EXPECT_TRUE(results.is_loading());
    // Players 10 and 11 both report the same battle, 10 against 11, which must become one row.
    // Player 12 fought a copy of 10 and gives the second row, so three reports make two rows.
    lobby.handle_message(R"({"type":"game_state","players":[
        {"player_id":10,"lives":2,"last_battle_game_round":1,"last_battle_left_player_id":10,"last_battle_right_player_id":11,"last_battle_result":0,"last_battle_right_was_copy":false},
        {"player_id":11,"lives":1,"last_battle_game_round":1,"last_battle_left_player_id":10,"last_battle_right_player_id":11,"last_battle_result":0,"last_battle_right_was_copy":false},
        {"player_id":12,"lives":1,"last_battle_game_round":1,"last_battle_left_player_id":12,"last_battle_right_player_id":10,"last_battle_result":1,"last_battle_right_was_copy":true}]})");
    // An extra result whose left player is -1, meaning nobody. It has to be skipped, leaving the
    // row count at two.
    lobby.last_battle_results.emplace_back(-1, 12);
    results.update();
    EXPECT_FALSE(results.is_loading());
    ASSERT_EQ(results.rows().size(), 2u) << "a pairing with no player is not shown";
    EXPECT_EQ(results.rows()[0].left_player_id, 10);
    EXPECT_EQ(results.rows()[0].battle_result, 0);
    EXPECT_FALSE(results.rows()[0].right_is_copy);
    EXPECT_EQ(results.rows()[1].left_player_id, 12);
    EXPECT_EQ(results.rows()[1].battle_result, 1);
    EXPECT_TRUE(results.rows()[1].right_is_copy);
    // Closing keeps the rows as they are.
    results.close();
    // With the lobby's results emptied, an update that still read them would clear the rows; after
    // close() it must leave them alone.
    lobby.last_battle_results.clear();
    results.update();
    EXPECT_EQ(results.rows().size(), 2u);

    struct Trophies {
        int result;
        bool left;
        bool right;
    };
    // A result of 1 lights only the left trophy, -1 only the right, and a draw, 0, lights both.
    for (const Trophies t : {Trophies{1, true, false}, Trophies{0, true, true}, Trophies{-1, false, true}}) {
        EXPECT_EQ(LobbyBattleResultsOverview::left_trophy_bright(t.result), t.left) << t.result;
        EXPECT_EQ(LobbyBattleResultsOverview::right_trophy_bright(t.result), t.right) << t.result;
    }
}

// The end screen needs a presenter, but the test below judges it by the scene changes alone, so
// each call is swallowed.
struct Nothing : EndScreenPresenter {
    void refresh() override {}
    void focus(EndScreen::Button) override {}
    void open_full_game_features() override {}
    void open_trade_fair_wishlist() override {}
};

// The press and the start of round 2 can come in either order, and both must lead to exactly one
// change to the shop. Each pass builds its own game, handle and screen, so nothing carries over
// from the first order to the second.
TEST_F(ResultsTest, TheEndScreensContinueJoinsTheNextRoundWhetherItStartedBeforeOrAfterThePress) {
    for (const bool started_first : {false, true}) {
        SCOPED_TRACE(started_first ? "the round started before the press" : "the press came first");
        test_support::MenuGame g;
        EventBus events;
        LobbyHandle handle(tree.root(), Lobby::Context{&online, test_support::run_lookup(), &random}, &events);
        Lobby* seat = handle.create_lobby(8, 10, {});
        ASSERT_NE(seat, nullptr);
        seat->handle_message(R"({"type":"connected"})");
        seat->handle_message(R"({"type":"player_joined","player_id":10})");
        seat->handle_message(R"({"type":"round_started","game_round":1,"end_timestamp":1})");
        seat->lobby_players[10].player_id = 10;
        // The run must be in custom lobby mode before the screen is built, since the battle is
        // booked against this game and the screen is then expected to be a lobby one.
        g.game().run().start_new_game(1, GameState::GameMode::CustomLobby);
        MenuContext context = g.context();
        context.lobby = &handle;
        Nothing nothing;
        EndScreen screen(
            context, nothing,
            BattleResult::book(Battle::State::DRAW, Battle::Data{}, {g.game(), &g.run.online, &g.run.platform}));
        ASSERT_TRUE(screen.is_custom_lobby());
        seat->handle_message(R"({"type":"game_state","players":[{"player_id":10,"lives":1}]})");
        ASSERT_TRUE(screen.visible(EndScreen::Button::SHOP));
        // With round 2 already running, the press below can go to the shop at once.
        if (started_first) seat->handle_message(R"({"type":"round_started","game_round":2,"end_timestamp":2})");
        screen.press(EndScreen::Button::SHOP);
        if (!started_first) {
            // Without a started round the press is only remembered; the round_started message then
            // makes the change itself, with no second press and no frame in between.
            EXPECT_TRUE(g.scenes.calls.empty()) << "waits for the round";
            seat->handle_message(R"({"type":"round_started","game_round":2,"end_timestamp":2})");
        }
        EXPECT_EQ(g.scenes.calls, std::vector<std::string>{"shop"});
        seat->queue_free();
        // queue_free() only marks the lobby, and this step carries out the freeing while the
        // handle and the event bus of this pass still exist.
        tree.step(0);
    }
}

}  // namespace
}  // namespace game
