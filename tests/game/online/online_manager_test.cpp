// The server client against the real local server on a loopback port.

#include "game/online/online_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/data/deck.h"
#include "support/dev_auth.h"
#include "support/online_fixture.h"

namespace {

using game::OnlineManager;
using Env = game::OnlineManager::ServerEnvironment;
using State = game::OnlineManager::ConnectionState;
using Result = game::OnlineManager::PlayerRequestResult::Result;
using Method = engine::HttpRequest::Method;
using nlohmann::json;

// Adds a record of status changes to the shared fixture. Tests call start_watched when the order
// of the states matters, and the fixture's own start functions when only the requests do.
struct OnlineManagerTest : test_support::OnlineFixture {
    // Each change in the order it was announced, for comparison as a whole list.
    std::vector<std::pair<Env, State>> changes;
    int connected_count = 0;
    engine::ConnectionList watch;

    // Connects before start(), because the first change to TESTING is announced during it.
    game::OnlineManager& start_watched(game::OnlineManager::Options o) {
        online = std::make_unique<game::OnlineManager>(tree, std::move(o));
        watch += online->status_updated.connect([this](Env e, State s) { changes.emplace_back(e, s); });
        watch += online->connected_to_server.connect([this] { ++connected_count; });
        online->start();
        return *online;
    }
    // Each tuple is type, x, y, health and attack. Both the permanent and the battle value are
    // set, so they are equal unless a test changes one of them.
    game::Squad squad_of(std::initializer_list<std::tuple<int, int, int, int, int>> heroes) {
        game::Squad s;
        const auto lookup = test_support::run_lookup();
        for (auto [type, x, y, health, attack] : heroes) {
            auto c = game::Character::create(lookup(type));
            c->set_grid_pos({x, y}, game::Character::FORCE_PERMA);
            c->set_grid_pos({x, y}, game::Character::FORCE_BATTLE);
            c->set_health(health, game::Character::FORCE_PERMA);
            c->set_health(health, game::Character::FORCE_BATTLE);
            c->set_attack(attack, game::Character::FORCE_PERMA);
            c->set_attack(attack, game::Character::FORCE_BATTLE);
            s.chars.push_back(c);
        }
        return s;
    }
};

// The manager is ready while its connection test is still running; being ready does not mean being
// connected.
TEST_F(OnlineManagerTest, AReleaseBuildTestsProductionOnceAndIsReadyAtOnce) {
    auto& m = start_watched(options());
    EXPECT_TRUE(m.is_ready);
    EXPECT_EQ(m.environment, Env::PRODUCTION);
    EXPECT_EQ(m.state_of(Env::PRODUCTION), State::TESTING);
    // A release build leaves the development server alone.
    EXPECT_EQ(m.state_of(Env::DEVELOPMENT), State::NOT_STARTED);
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return m.is_connected_to_server(); }));
    EXPECT_EQ(changes, (std::vector<std::pair<Env, State>>{{Env::PRODUCTION, State::TESTING},
                                                           {Env::PRODUCTION, State::CONNECTED}}));
    EXPECT_EQ(connected_count, 1);
    EXPECT_EQ(m.required_headers(),
              std::vector<std::string>{"Authorization: Basic " + std::string(game::build_settings::SERVER_AUTH)});
}

// The two tests run one after the other, and the recorded changes show that production begins only
// once development has its outcome.
TEST_F(OnlineManagerTest, ADebugBuildTestsDevelopmentFirstAndProductionAfterIt) {
    auto o = options();
    o.debug_build = true;
    auto& m = start_watched(o);
    EXPECT_EQ(m.environment, Env::DEVELOPMENT);
    // Waits for production, the last of the four changes, so that the list is complete when it is
    // compared.
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return m.state_of(Env::PRODUCTION) == State::CONNECTED; }));
    EXPECT_EQ(changes, (std::vector<std::pair<Env, State>>{{Env::DEVELOPMENT, State::TESTING},
                                                           {Env::DEVELOPMENT, State::CONNECTED},
                                                           {Env::PRODUCTION, State::TESTING},
                                                           {Env::PRODUCTION, State::CONNECTED}}));
    // Only the current environment announces the connection.
    EXPECT_EQ(connected_count, 1);
}

// The fault covers one request, so the first test fails and the retry finds a server that answers.
TEST_F(OnlineManagerTest, ANotFoundAnswerIsNotConnectedAndTheTestRepeatsTenSecondsLater) {
    fault("/", 404);
    auto& m = start_watched(options());
    // Starts as true, so that the false below proves the task has written its answer.
    bool waited = true;
    // The task writes through a reference, which is possible because both variables outlive it in
    // the test's body.
    auto probe = [](OnlineManager& om, bool& out) -> engine::Task<> { out = co_await om.wait_until_connected(); };
    tree.start(probe(m, waited));
    ASSERT_TRUE(
        test_support::run_frames_until(tree, [&] { return m.state_of(Env::PRODUCTION) == State::NOT_CONNECTED; }));
    EXPECT_FALSE(waited);
    // Asked again while the next test is pending, the answer is still no.
    bool again = true;
    tree.start(probe(m, again));
    // No frame ran in between, so the call must have finished at once instead of waiting for the
    // next test.
    EXPECT_FALSE(again);
    // Together with the 0.2 below this makes 10.1 seconds, which puts the steps on either side of
    // the ten-second limit.
    tree.step(9.9);
    EXPECT_EQ(m.state_of(Env::PRODUCTION), State::NOT_CONNECTED);
    // The retry has begun; a quick answer may already have come back within the same frame.
    tree.step(0.2);
    EXPECT_NE(m.state_of(Env::PRODUCTION), State::NOT_CONNECTED);
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return m.is_connected_to_server(); }));
    EXPECT_EQ(connected_count, 1);
}

// Paused and with a time scale of 0, no game time passes. The step of 10.1 seconds must still be
// enough to start the retry.
TEST_F(OnlineManagerTest, TheRetryRunsOnRealTimeWhilePausedOrSlowed) {
    fault("/", 500);
    auto& m = start_watched(options());
    ASSERT_TRUE(
        test_support::run_frames_until(tree, [&] { return m.state_of(Env::PRODUCTION) == State::NOT_CONNECTED; }));
    tree.set_paused(true);
    tree.set_time_scale(0.0);
    tree.step(10.1);
    EXPECT_NE(m.state_of(Env::PRODUCTION), State::NOT_CONNECTED);
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return m.is_connected_to_server(); }));
}

// The state changes with every attempt, but the log speaks only when the outcome differs from the
// last one. Both are counted here to tell them apart.
TEST_F(OnlineManagerTest, ARepeatedOutcomeOfTheConnectionTestIsLoggedOnce) {
    engine::log::Capture log;
    // Counts the records that contain a text, since a mere search could not show a repetition.
    const auto said = [&log](std::string_view text) {
        return std::count_if(log.records().begin(), log.records().end(), [text](const engine::log::Record& r) {
            return r.message.find(text) != std::string::npos;
        });
    };
    // Three failed tests in a row, then an answer.
    fault("/", 500, 0, false, 3);
    auto o = options();
    // Short, so that several retries fit into the test.
    o.reconnect_timeout = 0.2;
    auto& m = start_watched(o);
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return m.is_connected_to_server(); }));
    // All three failures were announced as changes, although the log names them once.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), std::pair{Env::PRODUCTION, State::NOT_CONNECTED}), 3);
    EXPECT_EQ(said("Testing connection"), 1);
    EXPECT_EQ(said("not connected"), 1);
    // The bracket in front keeps "not connected" from being counted as a match.
    EXPECT_EQ(said(") connected"), 1);

    // A lost connection is a change again, said once however often the retries fail.
    log.clear();
    // A stall past the time-out counts as a lost connection, unlike an error status.
    fault("/squad", 0, 3000);
    EXPECT_FALSE(await(m.get_squad_by_id(1)).has_value());
    ASSERT_EQ(m.state_of(Env::PRODUCTION), State::NOT_CONNECTED);
    // Set before further frames run, so the next two connection tests are the ones to meet it.
    fault("/", 500, 0, false, 2);
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return m.is_connected_to_server(); }));
    EXPECT_EQ(said("Lost the connection"), 1);
    EXPECT_EQ(said("not connected"), 1);
    EXPECT_EQ(said(") connected"), 1);
}

// A task that waits before start() must neither give up nor answer early. It sleeps through the
// first step and gets its answer only from the connection test that start() begins.
TEST_F(OnlineManagerTest, WaitingBeforeStartUpWaitsForGotReadyFirst) {
    auto o = options();
    online = std::make_unique<OnlineManager>(tree, o);
    // Empty means that the task is still waiting, which a plain bool could not tell from the
    // answer false.
    std::optional<bool> result;
    auto probe = [](OnlineManager& om, std::optional<bool>& out) -> engine::Task<> {
        out = co_await om.wait_until_connected();
    };
    tree.start(probe(*online, result));
    tree.step(0.1);
    EXPECT_FALSE(result.has_value());
    online->start();
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
}

// Callers need no special case for a run without a display: an upload gives -1 and a list is
// empty, just as after a failed request.
TEST_F(OnlineManagerTest, WithoutADisplayTheServiceStaysInertAndRequestsFailNeutrally) {
    auto o = options();
    o.has_display = false;
    auto& m = start(o);
    EXPECT_FALSE(m.is_ready);
    // There is no entry for any environment, not even one that says NOT_STARTED.
    EXPECT_TRUE(m.connection_state.empty());
    EXPECT_EQ(await(m.post_squad(squad_of({{1, 0, 0, 2, 1}}), 1, 1, -1, "Default")), -1);
    EXPECT_TRUE(await(m.get_all_lobbies()).empty());
}

// The first line of the file replaces the HTTP address and the second the web socket address. A
// blank line leaves its address as it was, so a file starting with a line break changes the second
// alone.
TEST_F(OnlineManagerTest, TheOverrideFileReplacesTheAddressesLineByLine) {
    struct Case {
        std::string text;
        std::string http;
        std::string ws;
    };
    for (const Case& c : {Case{"http://127.0.0.1:9/\n", "http://127.0.0.1:9/", "ws://base"},
                          Case{"http://h:1\nws://h:1\n", "http://h:1", "ws://h:1"},
                          Case{"\nws://only\n", "", "ws://only"}, Case{"", "", "ws://base"}}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // start() reads it. Opening it also clears what the previous case wrote.
        std::ofstream(dir.path() / OnlineManager::OVERRIDE_FILE) << c.text;
        auto o = options();
        o.production_http = "http://prod";
        o.development_http = "http://dev";
        o.production_ws = "ws://base";
        // Long enough that no retry starts during the loop, as these addresses do not lead to a
        // server.
        o.reconnect_timeout = 1000;
        OnlineManager m(tree, o);
        m.start();
        EXPECT_EQ(m.server_address_override(), c.http) << c.text;
        EXPECT_EQ(m.get_ws_url("/lobby"), c.ws + "/lobby") << c.text;
        const std::string base = c.http.empty() ? "http://prod" : c.http;
        EXPECT_EQ(m.resolve_url("/x", Env::PRODUCTION), base + "/x");
        // A replaced address serves both environments; without one each keeps its own.
        EXPECT_EQ(m.resolve_url("/x", Env::DEVELOPMENT), (c.http.empty() ? "http://dev" : c.http) + "/x");
    }
}

// The four cases differ in one point each: a final line break is trimmed, a release build ignores
// the file, a second line makes the text invalid, and an empty file gives nothing.
TEST_F(OnlineManagerTest, DeveloperCredentialsAreReadInDebugBuildsAndOnlyAsBase64) {
    struct Case {
        std::string text;
        bool debug;
        bool taken;
    };
    // The third case matters because the text ends up in a header, where a line break would begin
    // another one.
    for (const Case& c : {Case{"ZGV2OmRldg==\n", true, true}, Case{"ZGV2OmRldg==", false, false},
                          Case{"ZGV2\nX-Evil: 1", true, false}, Case{"", true, false}}) {
        std::ofstream(dir.path() / OnlineManager::DEV_AUTH_FILE) << c.text;
        auto o = options();
        o.debug_build = c.debug;
        OnlineManager m(tree, o);
        m.start();
        EXPECT_EQ(m.has_dev_headers(), c.taken) << c.text;
    }
}

// One squad goes up and comes back by id and by search. The searches that follow change one
// condition at a time, so each shows what keeps a squad from being found.
TEST_F(OnlineManagerTest, SquadsTravelUpAndDownAndRandomSquadsMatchTheDeckCategory) {
    auto& m = start_connected();
    game::Squad mine = squad_of({{3, 0, 0, 5, 2}, {7, 2, 1, 4, 3}});
    // A lasting bonus the battle value does not show.
    const int battle_health = mine.chars[0]->get_health(game::Character::FORCE_BATTLE);
    mine.chars[0]->set_health(9, game::Character::FORCE_PERMA);
    // The battle value is written back after the permanent one, which leaves the hero with 5 in
    // battle and 9 for good. Only a transfer that carries both can restore them.
    mine.chars[0]->set_health(battle_health, game::Character::FORCE_BATTLE);
    // The search below asks for these same numbers: round 4, 2 wins, 3 lives.
    mine.game_round = 4;
    mine.wins = 2;
    mine.lives = 3;
    const int64_t me = await(m.create_player_from_external("steam", "77")).player_id;
    ASSERT_GE(me, 0);
    const int64_t id = await(m.post_squad(mine, me, 1, -1, "Weekly #3"));
    ASSERT_GT(id, 0);

    auto fetched = await(m.get_squad_by_id(id));
    ASSERT_TRUE(fetched.has_value());
    EXPECT_EQ(fetched->id, id);
    EXPECT_EQ(fetched->game_round, 4);
    ASSERT_EQ(fetched->chars.size(), 2u);
    EXPECT_EQ(fetched->chars[0]->data->type, 3);
    EXPECT_EQ(fetched->chars[0]->get_health(game::Character::FORCE_BATTLE), 5);
    EXPECT_EQ(fetched->chars[0]->get_health(game::Character::FORCE_PERMA), 9);
    // A fetched squad is an opponent, so its heroes stand on the right.
    EXPECT_FALSE(fetched->chars[0]->is_left_side);
    EXPECT_EQ(fetched->chars[1]->get_grid_pos(game::Character::FORCE_PERMA), (game::GridPos{2, 1}));

    // A blank and a "#" in the category travel encoded; another category finds nothing.
    auto random = await(m.get_squad(4, 2, 3, false, 0, -1, "Weekly #3"));
    ASSERT_TRUE(random.has_value());
    EXPECT_EQ(random->id, id);
    engine::log::Capture log;
    // Differs from the successful search in the last character of the category alone.
    EXPECT_FALSE(await(m.get_squad(4, 2, 3, false, 0, -1, "Weekly #4")).has_value());
    EXPECT_TRUE(log.contains("Didn't find a squad"));
    // The player's own squads are never its opponents.
    EXPECT_FALSE(await(m.get_squad(4, 2, 3, false, 0, me, "Weekly #3")).has_value());
    EXPECT_FALSE(await(m.get_squad_by_id(id + 100)).has_value());
}

// Every kind of failure must look the same to the caller: no squad, -1 or an empty result. The
// three channels are tried in turn with each kind.
TEST_F(OnlineManagerTest, FailuresGiveNeutralResults) {
    auto& m = start_connected();
    const int64_t me = await(m.create_player_from_external("steam", "1")).player_id;
    ASSERT_GE(me, 0);
    // A squad that really exists, so that an empty answer below is due to the fault and not to a
    // missing record.
    const int64_t id = await(m.post_squad(squad_of({{3, 0, 0, 5, 2}}), me, 0, -1, "Default"));
    ASSERT_GT(id, 0);
    struct Case {
        const char* name;
        int status;
        int delay_ms;
        bool drop;
    };
    for (const Case& c : {Case{"error status", 500, 0, false}, Case{"bad request", 400, 0, false},
                          Case{"stalled past the time-out", 0, 3000, false}, Case{"dropped", 0, 0, true}}) {
        // The last argument limits the fault to one request, so it is set again before each call.
        fault("/squad", c.status, c.delay_ms, c.drop, 1);
        EXPECT_FALSE(await(m.get_squad_by_id(id)).has_value()) << c.name;
        fault("/squad", c.status, c.delay_ms, c.drop, 1);
        EXPECT_EQ(await(m.post_squad(squad_of({{3, 0, 0, 5, 2}}), 1, 0, -1, "Default")), -1) << c.name;
        fault("/lobbies", c.status, c.delay_ms, c.drop, 1);
        EXPECT_TRUE(await(m.get_all_lobbies()).empty()) << c.name;
        fault("/weekly", c.status, c.delay_ms, c.drop, 1);
        EXPECT_TRUE(await(m.get_current_weekly_deck()).empty()) << c.name;
    }
    // 201 without a "location" header gives no id.
    fault("/squad", 201);
    // The upload may have worked, but without the header its id is unknown, and that counts as
    // failed.
    EXPECT_EQ(await(m.post_squad(squad_of({{3, 0, 0, 5, 2}}), 1, 0, -1, "Default")), -1);
    // The channel works again afterwards.
    EXPECT_TRUE(await(m.get_squad_by_id(id)).has_value());
}

// Here the server does answer, but with bodies of the wrong shape. The canned answers replace the
// real ones request by request.
TEST_F(OnlineManagerTest, MalformedAnswersGiveNeutralResults) {
    auto& m = start_connected();
    // 5000 nested lists are valid JSON, so it is the depth that has to be refused.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // Squads: whatever does not read as a squad gives none; heroes that cannot be had give none.
    struct SquadCase {
        const char* name;
        std::string body;
        bool squad;  // a squad (without heroes) still comes back
    };
    const std::vector<SquadCase> squads = {
        {"not JSON", "not json", false},
        {"a list", "[1,2]", false},
        {"nested past any squad", deep, false},
        {"a number no integer holds", R"({"id":1e400})", false},
        {"a hero in a cell outside the grid", R"({"chars_json_text":"[{\"type\":1,\"grid_x\":7,\"grid_y\":0}]"})",
         false},
        {"ten heroes",
         R"({"chars_json_text":")" +
             [] {
                 // The hero list is text inside a JSON string, which is why its quotes carry
                 // backslashes. The lambda joins ten equal heroes with commas.
                 std::string list = "[";
                 for (int i = 0; i < 10; ++i)
                     list += (i ? "," : "") + std::string(R"({\"type\":1,\"grid_x\":0,\"grid_y\":0})");
                 return list + "]";
             }() +
             R"("})",
         false},
        {"heroes that are not a list", R"({"chars_json_text":"{\"type\":1}"})", true},
        {"hero text that is no JSON", R"({"id":5,"chars_json_text":"[{broken"})", true},
        {"keys of the wrong types", R"({"id":"5","wins":"many","player_name":7})", true},
    };
    for (const SquadCase& c : squads) {
        answer("/squad/", 200, c.body);
        const auto got = await(m.get_squad_by_id(1));
        // Stops at the first mismatch, naming the case; the checks after it need to know whether
        // there is a squad.
        ASSERT_EQ(got.has_value(), c.squad) << c.name;
        if (got) {
            EXPECT_TRUE(got->chars.empty()) << c.name;
            // Wrongly typed fields fall back to their defaults one by one: wins of "many" read as
            // 0 and a name of 7 as empty.
            EXPECT_EQ(got->wins, 0) << c.name;
            EXPECT_EQ(got->player_name, "") << c.name;
        }
    }

    // Upload answers: only a plain decimal id after the last "/" of "location" is an id.
    for (const std::string location :
         {"", "/squad/", "/squad/12x", "/squad/-4", "/squad/99999999999999999999", "/squad/1 2"}) {
        // The cases leave the id out, add a letter, a sign or a blank, or give a number of twenty
        // digits, which no 64-bit integer holds. None may be read in part, as 12 from "12x".
        answer("/squad", 201, "{}", location);
        EXPECT_EQ(await(m.post_squad(squad_of({{3, 0, 0, 5, 2}}), 1, 0, -1, "Default")), -1) << location;
    }
    // The counterpart to the refused texts: the same path with a plain number gives that number.
    answer("/squad", 201, "{}", "/squad/42");
    EXPECT_EQ(await(m.post_squad(squad_of({{3, 0, 0, 5, 2}}), 1, 0, -1, "Default")), 42);

    // Players, lobbies and weekly decks: a record of the wrong shape is no record.
    using Result = OnlineManager::PlayerRequestResult::Result;
    // An id given as text or as 1.5 is refused like a missing one, since only an integer can be an
    // id.
    for (const std::string& body : {std::string("[]"), std::string(R"({"id":"7"})"), std::string(R"({"id":1.5})"),
                                    std::string(R"({"name":"x"})"), deep}) {
        answer("/player/", 200, body);
        const auto found = await(m.request_player_id_from_external("steam", "1"));
        EXPECT_EQ(found.result, Result::OTHER) << body.substr(0, 20);
        EXPECT_EQ(found.player_id, -1) << body.substr(0, 20);
        answer("/player", 201, body);
        EXPECT_EQ(await(m.create_player_from_external("steam", "1")).result, Result::OTHER) << body.substr(0, 20);
        // An empty list would be a proper answer here, so the case "[]" is swapped for an object
        // to keep the shape wrong.
        answer("/players", 200, body == "[]" ? "{}" : body);
        EXPECT_TRUE(await(m.get_players()).empty()) << body.substr(0, 20);
        answer("/lobbies", 200, body == "[]" ? "{}" : body);
        EXPECT_TRUE(await(m.get_all_lobbies()).empty()) << body.substr(0, 20);
        answer("/weekly/current", 200, "[1]");
        EXPECT_TRUE(await(m.get_current_weekly_deck()).empty());
    }
    // The server still answers properly afterwards.
    EXPECT_EQ(await(m.create_player_from_external("steam", "fine")).result, Result::SUCCESS);
}

// With no server to reach, the casual fetch returns empty at once while the ranked one stays
// pending until the status says connected.
TEST_F(OnlineManagerTest, ARankedFetchWaitsForTheConnectionACasualOneDoesNot) {
    auto o = options();
    // No server is expected on this port, so the connection test fails quickly.
    o.production_http = "http://127.0.0.1:1";
    auto& m = start(o);
    ASSERT_TRUE(
        test_support::run_frames_until(tree, [&] { return m.state_of(Env::PRODUCTION) == State::NOT_CONNECTED; }));
    EXPECT_FALSE(await(m.get_squad(1, 0, 5, false, 0, -1, "Default")).has_value());

    // The outer optional says whether the fetch has finished, the inner one whether it found a
    // squad.
    std::optional<std::optional<game::Squad>> ranked;
    auto fetch = [](OnlineManager& om, std::optional<std::optional<game::Squad>>& out) -> engine::Task<> {
        out = co_await om.get_squad(1, 0, 5, true, 0, -1, "Default");
    };
    tree.start(fetch(m, ranked));
    // Just lets 0.3 seconds of frames pass; a fetch that does not wait would be finished by then.
    test_support::run_frames_until(
        tree, [] { return false; }, 0.3);
    EXPECT_FALSE(ranked.has_value());
    // Set by hand, as no server will ever answer. This releases the waiting fetch, whose request
    // then fails and gives the empty inner value.
    m.update_status(Env::PRODUCTION, State::CONNECTED);
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return ranked.has_value(); }));
    EXPECT_FALSE(ranked->has_value());
}

// Separates two kinds of failure: an error status leaves the connection standing, a request
// without any answer ends it. The retry after half a second then brings it back.
TEST_F(OnlineManagerTest, AFailedTransportLosesTheConnectionUntilTheNextTestAnswers) {
    auto o = options();
    o.reconnect_timeout = 0.5;
    auto& m = start_watched(o);
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return m.is_connected_to_server(); }));
    // An error status is an answer: the server is still there.
    fault("/squad", 500);
    EXPECT_FALSE(await(m.get_squad_by_id(1)).has_value());
    EXPECT_TRUE(m.is_connected_to_server());

    // Clears the start-up changes so that the list compared at the end holds only the loss and the
    // recovery.
    changes.clear();
    // Stalled past the time-out (a dropped connection is tried again by the HTTP client itself).
    fault("/squad", 0, 3000);
    EXPECT_FALSE(await(m.get_squad_by_id(1)).has_value());
    EXPECT_EQ(m.state_of(Env::PRODUCTION), State::NOT_CONNECTED);
    // A ranked fetch now waits for the server instead of asking it and building the enemy here.
    std::optional<std::optional<game::Squad>> ranked;
    auto fetch = [](OnlineManager& om, std::optional<std::optional<game::Squad>>& out) -> engine::Task<> {
        out = co_await om.get_squad(1, 0, 5, true, 0, -1, "Default");
    };
    tree.start(fetch(m, ranked));
    // Far shorter than the retry time of 0.5 seconds, so the fetch is seen while it is still
    // waiting.
    tree.step(0.01);
    EXPECT_FALSE(ranked.has_value());
    // The next test answers and the fetch goes out.
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return m.is_connected_to_server(); }));
    // One signal from the start and one from the recovery.
    EXPECT_EQ(connected_count, 2);
    EXPECT_EQ(changes, (std::vector<std::pair<Env, State>>{{Env::PRODUCTION, State::NOT_CONNECTED},
                                                           {Env::PRODUCTION, State::TESTING},
                                                           {Env::PRODUCTION, State::CONNECTED}}));
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return ranked.has_value(); }));
}

// The external id contains "/" and "?", which would change the address of the request if they were
// not encoded. The player must be found again under exactly that id.
TEST_F(OnlineManagerTest, PlayersAreFoundCreatedAndKeptInStepWithTheProfile) {
    auto& m = start_connected();
    auto missing = await(m.request_player_id_from_external("steam", "7656/1?x"));
    EXPECT_EQ(missing.result, Result::PLAYER_NOT_FOUND);
    auto created = await(m.create_player_from_external("steam", "7656/1?x"));
    ASSERT_EQ(created.result, Result::SUCCESS);
    ASSERT_GE(created.player_id, 0);
    // The updates are differences: 40 and then -15 leave 25, while the highest value stays at 40.
    ASSERT_TRUE(await(m.update_player_elo(created.player_id, 40)));
    ASSERT_TRUE(await(m.update_player_elo(created.player_id, -15)));

    auto found = await(m.request_player_id_from_external("steam", "7656/1?x"));
    ASSERT_EQ(found.result, Result::SUCCESS);
    EXPECT_EQ(found.player_id, created.player_id);
    // Looking the player up also brings the server's rating into the local profile.
    EXPECT_EQ(player.elo, 25);
    EXPECT_EQ(player.highest, 40);
    // The record differed from the local looks, so the server gets them.
    ASSERT_TRUE(test_support::run_frames_until(
        tree, [&] { return await(m.get_player(created.player_id)).value("player_name", "") == "Tester"; }));
    // Read once the wait above has seen the name. The update follows the lookup by itself, so the
    // record may lag behind for a while.
    const json record = await(m.get_player(created.player_id));
    EXPECT_EQ(record["frame"], 1);
    EXPECT_EQ(record["level"], 5);
    const json players = await(m.get_players());
    ASSERT_EQ(players.size(), 1u);
    // -1 is the id of no player, so there is nothing to update.
    EXPECT_FALSE(await(m.update_player(-1)));
    EXPECT_TRUE(await(m.get_player(9999)).empty());
}

TEST_F(OnlineManagerTest, ThePortalTokenIsNeverPrinted) {
    auto& m = start_connected();
    // Begins after the connection is made, so the records come from the two calls that carry the
    // token.
    engine::log::Capture log;
    ASSERT_EQ(await(m.create_player_from_external("crazygames", "tok-SECRET-1")).result, Result::SUCCESS);
    const auto found = await(m.request_player_id_from_external("crazygames", "tok-SECRET-1"));
    EXPECT_EQ(found.result, Result::SUCCESS);
    // Searches for the middle part of the token, so that a shortened or partly printed one is
    // found as well.
    for (const auto& r : log.records()) EXPECT_EQ(r.message.find("SECRET"), std::string::npos) << r.message;
}

// Follows one deck from a refused upload to its removal. The credentials file is written between
// the two managers, which is what separates the refusal from the success.
TEST_F(OnlineManagerTest, WeeklyDecksNeedTheDeveloperCredentials) {
    game::Deck deck;
    deck.title = "Knights only";
    deck.type = static_cast<game::CharacterData::Type>(3);
    const auto lookup = test_support::run_lookup();
    for (int t : {3, 4, 5}) deck.characters.push_back(lookup(t));
    {
        // This block ends the first manager before the second one starts, and it runs while no
        // credentials file exists.
        OnlineManager plain(tree, options());
        plain.start();
        EXPECT_FALSE(await(plain.post_weekly_deck(1, deck, Env::PRODUCTION)));
    }
    // Has to be there before the next start(), which reads it, and only in a debug build.
    std::ofstream(dir.path() / OnlineManager::DEV_AUTH_FILE) << test_support::TEST_DEV_AUTH << "\n";
    auto o = options();
    o.debug_build = true;
    auto& m = start(o);
    ASSERT_TRUE(await(m.post_weekly_deck(1, deck, Env::PRODUCTION)));
    const json current = await(m.get_current_weekly_deck());
    ASSERT_EQ(current.value("week", 0), 1);
    // The deck is stored as text within the week's record and needs a parse of its own.
    const json inner = json::parse(current["deck"].get<std::string>());
    // Heroes are sent as their type numbers alone, not with their data.
    EXPECT_EQ(inner, (json{{"type", 3}, {"title", "Knights only"}, {"characters", {3, 4, 5}}}));
    // A date written as year, month and day takes ten characters, so the time has to begin at
    // index 10.
    EXPECT_EQ(current["valid_from_utc"].get<std::string>().find('T'), 10u);
    EXPECT_EQ(await(m.get_all_weekly_decks(Env::PRODUCTION)).size(), 1u);
    EXPECT_TRUE(await(m.remove_weekly_deck(1, Env::PRODUCTION)));
    // The first call removed the week, so the second finds nothing and reports that.
    EXPECT_FALSE(await(m.remove_weekly_deck(1, Env::PRODUCTION)));
    engine::log::Capture log;
    EXPECT_TRUE(await(m.get_current_weekly_deck()).empty());
    EXPECT_TRUE(log.contains("Couldn't get weekly squad"));
}

// The name contains blanks, "#" and "&", which a search by name has to encode to arrive complete.
TEST_F(OnlineManagerTest, LobbiesAreCreatedListedAndLookedUp) {
    auto& m = start_connected();
    const auto host = await(m.create_player_from_external("steam", "1"));
    ASSERT_EQ(host.result, Result::SUCCESS);
    const json made = await(m.create_lobby(json{{"lobby_name", "Room #1 & co"},
                                                {"host_player_id", host.player_id},
                                                {"password", "pw"},
                                                {"max_players", 4},
                                                {"show_in_list", true}}));
    ASSERT_TRUE(made.contains("id"));
    const int64_t id = made["id"];
    engine::log::Capture log;
    EXPECT_TRUE(await(m.find_lobby_by_name("Room #2")).empty());
    // A name that is not taken is an ordinary answer, so nothing may be logged for it.
    EXPECT_TRUE(log.records().empty());
    const json found = await(m.find_lobby_by_name("Room #1 & co"));
    EXPECT_EQ(found.value("id", int64_t{-1}), id);
    // The default of -1 keeps a missing state apart from the real value 0.
    EXPECT_EQ(found.value("lobby_state", -1), 0);
    const json record = await(m.get_lobby(id));
    EXPECT_EQ(record["host_player_id"], host.player_id);
    // Sent as show_in_list and returned under this other key.
    EXPECT_EQ(record["is_public"], true);
    const json list = await(m.get_all_lobbies());
    ASSERT_EQ(list.size(), 1u);
    // The list tells that there is a password.
    EXPECT_EQ(list[0]["has_password"], true);
    // Creating a lobby does not enter it: even the host is no member before joining.
    EXPECT_TRUE(await(m.get_lobby_players(id)).empty());
    EXPECT_TRUE(await(m.get_lobby_player(host.player_id)).empty());
    // A second lobby of the same name is refused.
    EXPECT_TRUE(
        await(m.create_lobby(json{{"lobby_name", "Room #1 & co"}, {"host_player_id", host.player_id}})).empty());
}

TEST_F(OnlineManagerTest, LinksCarryTheirCampaign) {
    std::vector<std::string> opened;
    auto o = options();
    // Records the addresses instead of opening a browser.
    o.open_link = [&](const std::string& url) { opened.push_back(url); };
    auto& m = start(o);
    m.wishlist("end_screen", "won");
    // Without a second argument the content parameter is left out of the link entirely, not sent
    // empty.
    m.wishlist("main_menu");
    m.feedback();
    EXPECT_EQ(
        opened,
        (std::vector<std::string>{
            "https://example.invalid/store?utm_source=game&utm_campaign=end_screen&utm_medium=desktop&utm_content=won",
            "https://example.invalid/store?utm_source=game&utm_campaign=main_menu&utm_medium=desktop",
            "https://example.invalid/feedback"}));
    // Both wishlist calls are counted for the player; the feedback link is not.
    EXPECT_EQ(player.wishes, 2);
}

}  // namespace
