// The lobby client: three clients play a whole game against the real local
// server, and malformed packets change nothing.

#include "game/online/lobby.h"

#include <gtest/gtest.h>

#include "game/online/online_manager.h"
#include "support/online_fixture.h"

namespace {

using game::Lobby;
using game::OnlineManager;
using nlohmann::json;

// Fills a grid three cells wide row by row, so hero 4 of a larger squad would stand at {1, 1}, and
// gives hero i the type 1 + i. Position, health and attack are each set twice, with FORCE_PERMA
// and with FORCE_BATTLE, so both values agree whichever one a battle or an upload reads.
game::Squad squad_of(int health, int attack, int count) {
    game::Squad s;
    const auto lookup = test_support::run_lookup();
    for (int i = 0; i < count; ++i) {
        auto c = game::Character::create(lookup(1 + i));
        c->set_grid_pos({i % 3, i / 3}, game::Character::FORCE_PERMA);
        c->set_grid_pos({i % 3, i / 3}, game::Character::FORCE_BATTLE);
        c->set_health(health, game::Character::FORCE_PERMA);
        c->set_health(health, game::Character::FORCE_BATTLE);
        c->set_attack(attack, game::Character::FORCE_PERMA);
        c->set_attack(attack, game::Character::FORCE_BATTLE);
        s.chars.push_back(c);
    }
    return s;
}

// One player's game: its own server client, its lobby and what it saw.
struct Client {
    // The manager's options keep a pointer to this member, so a Client must stay at one address
    // once add_client has set it up.
    test_support::LocalPlayer player;
    std::unique_ptr<OnlineManager> online;
    // Not owned: open() creates the lobby as a child of the tree's root. Null until then.
    Lobby* lobby = nullptr;
    engine::ConnectionList connections;
    // Given by the server in add_client; -1 stands for no player yet.
    int64_t id = -1;
    game::Squad squad;
    std::vector<int> rounds_started;
    std::vector<int> battles;                         // own battle result per round, from the own side
    // One map of player id to lives for each game state, in order of arrival, so the entries of
    // two clients with the same index can be compared directly.
    std::vector<std::map<int64_t, int>> lives_after;  // per game state
    int first_aid = 0;
    int finished = 0;
    int closed = 0;
    bool failed_join = false;
};

// Plays whole games through real managers and lobbies. add_client gives a player a connection and
// a server id, and open then puts it into a lobby with handlers that play for it. The tests only
// run frames and compare what the clients recorded.
struct LobbyGameTest : test_support::OnlineFixture {
    // Held by pointer because tests keep Client references while adding further clients. Growing
    // the vector moves the pointers, not the clients that the handlers and options point to.
    std::vector<std::unique_ptr<Client>> clients;
    // One generator with a fixed seed, shared by the lobbies of all clients through their context.
    engine::Random random{20261231};

    // Waits for the connection before creating the player, because open() needs the server's id.
    // The client moves into the list last, which leaves its address, already stored in the
    // options, unchanged.
    Client& add_client(const std::string& name, game::Squad squad) {
        auto c = std::make_unique<Client>();
        c->player.user = name;
        auto o = options();
        o.player = &c->player;
        c->online = std::make_unique<OnlineManager>(tree, o);
        c->online->start();
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(test_support::run_frames_until(tree, [&] { return c->online->is_connected_to_server(); }));
        c->id = await(c->online->create_player_from_external("steam", name)).player_id;
        c->squad = std::move(squad);
        clients.push_back(std::move(c));
        return *clients.back();
    }
    // Connects the handlers first and starts the join last, so no signal of the join is missed.
    // From then on the client plays by itself: a started round submits the squad, results are
    // acknowledged, and a game state makes it ready for the next round.
    void open(Client& c, int64_t lobby_id, const std::string& password) {
        Lobby::Context context{c.online.get(), test_support::run_lookup(), &random, nullptr, nullptr};
        c.lobby = tree.root().emplace_child<Lobby>(context, lobby_id, c.id, password);
        Client* cp = &c;
        c.connections += c.lobby->round_started.connect([cp](int round, int64_t) {
            cp->rounds_started.push_back(round);
            // The same squad goes in each round, so the strength of the players does not change
            // during a game.
            cp->lobby->submit_round(cp->squad);
        });
        c.connections += c.lobby->round_results_received.connect([cp](const game::Battle::Data& data) {
            // The own squad is shown on the left; the result is from the left side's view.
            const int result = static_cast<int>(data.get_result());
            // Turns the result into the own view. A left side that lost gives -1; if the own squad
            // fought on the right, the switched sign records it as a win, 1.
            cp->battles.push_back(data.should_switch_sides ? -result : result);
            cp->lobby->round_results_ack();
        });
        c.connections += c.lobby->game_state_updated.connect([cp] {
            std::map<int64_t, int> lives;
            for (const auto& [id, m] : cp->lobby->lobby_players) lives[id] = m.lives;
            cp->lives_after.push_back(lives);
            // A player without lives, or one whose game is over, must not ask for another round,
            // so the chain of handlers ends here for it.
            if (cp->lobby->is_player_alive() && !cp->lobby->is_game_over()) cp->lobby->ready_for_next_round();
        });
        c.connections += c.lobby->used_first_aid_kit.connect([cp] { ++cp->first_aid; });
        c.connections += c.lobby->game_finished.connect([cp] { ++cp->finished; });
        c.connections += c.lobby->closed.connect([cp](bool) { ++cp->closed; });
        c.connections += c.lobby->join_failed.connect([cp](std::string) { cp->failed_join = true; });
        // The lobby comes in as a parameter and not as a capture. Parameters are copied into the
        // coroutine's frame, while captures would live in this lambda object, which is gone once
        // open() returns.
        auto join = [](Lobby* l) -> engine::Task<> { co_await l->try_join_lobby(); };
        tree.start(join(c.lobby));
    }
};

// The squads are far apart in strength so that the course of the game is known in advance: four
// heroes of 60 health and 12 attack win against the other two squads, whatever pairs are drawn.
// The phases build on each other: join, settings, start, two rounds, the host's departure, the
// end.
TEST_F(LobbyGameTest, ThreePlayersPlayAWholeGameAndSeeTheSameResults) {
    Client& host = add_client("host", squad_of(2, 1, 1));
    Client& strong = add_client("strong", squad_of(60, 12, 4));
    Client& middle = add_client("middle", squad_of(12, 3, 3));
    const json made = await(host.online->create_lobby(json{{"lobby_name", "Friday"},
                                                           {"host_player_id", host.id},
                                                           {"password", "open sesame"},
                                                           {"max_players", 4},
                                                           {"show_in_list", true}}));
    // An answer without an id becomes -1, which the next check catches before anyone tries to
    // join.
    const int64_t lobby_id = made.value("id", int64_t{-1});
    ASSERT_GE(lobby_id, 0);

    // A wrong password is refused and the client stays connected.
    Client& stranger = add_client("stranger", squad_of(5, 5, 1));
    // The stranger tries before the host itself has entered, so the refusal does not depend on
    // anybody being in the lobby.
    open(stranger, lobby_id, "guess");
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return stranger.failed_join; }));
    EXPECT_FALSE(stranger.lobby->is_joined);
    EXPECT_TRUE(stranger.lobby->is_connected_to_ws());

    open(host, lobby_id, "open sesame");
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return host.lobby->is_initialized; }));
    open(strong, lobby_id, "open sesame");
    open(middle, lobby_id, "open sesame");
    // Besides the number of members this waits for a name, which the host needs from the server
    // too. The size is checked first, since at() throws for an id that is not listed yet.
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] {
        return strong.lobby->is_initialized && middle.lobby->is_initialized && host.lobby->lobby_players.size() == 3 &&
               host.lobby->lobby_players.at(middle.id).player_name == "middle";
    }));
    EXPECT_EQ(strong.lobby->host_player_id, host.id);
    EXPECT_EQ(strong.lobby->lobby_name, "Friday");

    // Settings come from the host alone, and only once the server confirms them.
    const json wanted{{"start_lives", 2},
                      {"round_time", 30},
                      {"extra_time", 5},
                      {"first_aid_kit_game_round", 2},
                      {"first_aid_kit_max_lives_restored", 1}};
    // Sent ahead of the host's own request, from a client that is not the host. The 9 must not be
    // what the clients end up with.
    strong.lobby->change_settings(json{{"start_lives", 9}});
    host.lobby->change_settings(wanted);
    // No frame has run since the request, so the host still sees the default of one life: asking
    // does not change its own copy.
    EXPECT_EQ(host.lobby->settings.start_lives, 1);
    // Each client is checked on another field, which shows that the whole set reached all three.
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] {
        return host.lobby->settings.start_lives == 2 && strong.lobby->settings.first_aid_kit_game_round == 2 &&
               middle.lobby->settings.round_time == 30;
    }));

    // Only the host starts the game.
    strong.lobby->start_game();
    // The condition is never true, so this simply runs frames for 0.2 seconds, time enough for a
    // wrongly accepted start to show up.
    test_support::run_frames_until(
        tree, [] { return false; }, 0.2);
    EXPECT_TRUE(strong.rounds_started.empty());
    host.lobby->start_game();

    // Round 1: three squads, one normal battle and one against a copy; round 2 gives a life back.
    ASSERT_TRUE(test_support::run_frames_until(
        tree,
        [&] {
            // Two states per client cover the round before the first aid kit and the round in
            // which it is given out.
            return host.lives_after.size() >= 2 && strong.lives_after.size() >= 2 && middle.lives_after.size() >= 2;
        },
        30.0));
    EXPECT_EQ(host.lives_after[0], strong.lives_after[0]);
    EXPECT_EQ(host.lives_after[0], middle.lives_after[0]);
    int lost = 0;
    // With two lives at the start, a player left with one adds 1 to the sum. Lives of 2, 1 and 1,
    // for instance, give 2.
    for (const auto& [id, lives] : host.lives_after[0]) lost += 2 - lives;
    // Every player fights one battle of their own; the copy's owner loses nothing by it.
    EXPECT_GE(lost, 1);
    EXPECT_LE(lost, 3);
    const size_t pairings = host.lobby->last_battle_results.size();
    // Three players make one pair, and the one left over fights a copy, hence two battles.
    EXPECT_EQ(pairings, 2u);
    int first_aid = host.first_aid + strong.first_aid + middle.first_aid;
    EXPECT_GE(first_aid, 1);
    // The strong squad has lost no life, so there is none to give back to it.
    EXPECT_EQ(strong.first_aid, 0);

    // The host leaves mid-game: the others keep playing under a new host.
    const int64_t host_id = host.id;
    // Leaving is announced before the connection is closed, and close() is awaited because it
    // finishes over several frames. The lobby is a parameter for the same reason as in open().
    auto leave = [](Lobby* l) -> engine::Task<> {
        l->leave_lobby();
        co_await l->close();
    };
    tree.start(leave(host.lobby));
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return host.closed == 1; }));
    // The remaining rounds run without the test's help until one player is left, which is why the
    // limit is this long.
    ASSERT_TRUE(test_support::run_frames_until(
        tree, [&] { return strong.finished == 1 && middle.finished == 1; }, 40.0));
    // The new host is not fixed by the test; it must be somebody else, and both remaining clients
    // must agree on it.
    EXPECT_NE(strong.lobby->host_player_id, host_id);
    EXPECT_EQ(strong.lobby->host_player_id, middle.lobby->host_player_id);
    EXPECT_EQ(strong.lobby->winner_player_id, strong.id);
    EXPECT_EQ(middle.lobby->winner_player_id, strong.id);
    EXPECT_TRUE(strong.lobby->is_player_total_winner());
    // Those still there saw the same states, and the host stays listed as gone.
    ASSERT_EQ(strong.lives_after.size(), middle.lives_after.size());
    EXPECT_EQ(strong.lives_after.back(), middle.lives_after.back());
    // at() would throw if the entry had been removed: a member who leaves during a game keeps its
    // entry and loses only the connected flag.
    EXPECT_FALSE(strong.lobby->lobby_players.at(host_id).is_connected_to_lobby);
    // Checked again after the other clients have finished: no second closed signal may have
    // followed the first.
    EXPECT_EQ(host.closed, 1);
    // The strong squad never loses.
    for (int b : strong.battles) EXPECT_EQ(b, 1);
}

// Hands packet texts straight to handle_message, with no server behind the lobby, so each test
// controls exactly what arrives and in which order.
struct LobbyPacketTest : ::testing::Test {
    engine::SceneTree tree;
    std::unique_ptr<OnlineManager> online;
    std::unique_ptr<Lobby> lobby;
    engine::Random random{7};

    void SetUp() override {
        OnlineManager::Options o;
        o.production_ws = "ws://127.0.0.1:1";
        o.has_display = false;
        online = std::make_unique<OnlineManager>(tree, o);
        // The lobby has id 5 and its own player is 10. The packets below rely on that 10 to mean
        // this client.
        lobby = std::make_unique<Lobby>(Lobby::Context{online.get(), test_support::run_lookup(), &random}, 5, 10, "pw");
        // The connection and then the own player's entry are confirmed, in the order a real join
        // takes, before a test sends anything else.
        lobby->handle_message(R"({"type":"connected"})");
        lobby->handle_message(R"({"type":"player_joined","player_id":10})");
    }
};

// After all the packets the lobby must still hold its initial values, and none of the three
// watched signals may have fired.
TEST_F(LobbyPacketTest, MalformedPacketsChangeNothing) {
    // A single counter serves three signals, since the expected sum is zero.
    int announced = 0;
    engine::ConnectionList c;
    c += lobby->round_started.connect([&](int, int64_t) { ++announced; });
    c += lobby->round_results_received.connect([&](const game::Battle::Data&) { ++announced; });
    c += lobby->settings_changed.connect([&] { ++announced; });
    // The cases go from text that is no JSON, over missing or wrongly typed fields, to values of
    // the right type that make no sense, such as round -3 or a ready message for player 99, who is
    // no member.
    const std::vector<std::string> packets = {
        "",
        "not json",
        "[1,2]",
        R"({"no_type":1})",
        R"({"type":7})",
        R"({"type":"unknown"})",
        R"({"type":"round_started","game_round":"1","end_timestamp":5})",
        R"({"type":"round_started","game_round":-3,"end_timestamp":5})",
        R"({"type":"round_results"})",
        R"({"type":"round_results","result":{"battle_data":"{broken"}})",
        R"({"type":"round_results","result":{"battle_data":"{\"actions\":[]}"}})",
        R"({"type":"game_state","players":"all"})",
        R"({"type":"game_state","players":[1,null,{"player_id":"x"}]})",
        R"({"type":"player_left","player_id":1.5})",
        R"({"type":"host_migration"})",
        R"({"type":"process_round","game_round":1,"submissions":[{"player_id":1,"squad":"[]"}]})",
        R"({"type":"process_round","game_round":1,"submissions":"x"})",
        R"({"type":"used_first_aid_kit","game_round":"3"})",
        R"({"type":"player_ready","player_id":99,"ready":true})",
        R"({"type":"ping_ack","ping_id":"9"})",
        // Numbers no double holds and nesting far past any real packet, in the packet and in the texts it carries.
        R"({"type":"round_started","game_round":1e400,"end_timestamp":5})",
        R"({"type":"round_results","result":{"battle_data":"{\"actions\":[1e400]}"}})",
        R"({"type":"process_round","game_round":1,"submissions":[{"player_id":1,"squad":"[1e999]"}]})",
        R"({"type":"round_started","x":)" + std::string(5000, '[') + std::string(5000, ']') + "}",
        R"({"type":"round_results","result":{"battle_data":")" + std::string(5000, '[') + std::string(5000, ']') +
            R"("}})",
    };
    // All packets meet the same lobby, so a partial change made by an early one would still be
    // visible in the checks after the loop.
    for (const std::string& p : packets) lobby->handle_message(p);
    EXPECT_EQ(lobby->current_round, 0);
    EXPECT_EQ(lobby->end_timestamp, -1);
    EXPECT_EQ(lobby->life_back_game_round, -1);
    EXPECT_EQ(lobby->last_ping_received, 0);
    EXPECT_EQ(lobby->host_player_id, -1);
    EXPECT_EQ(announced, 0);

    // Settings out of range keep what was there; in range they are taken.
    lobby->handle_message(R"({"type":"settings_changed","start_lives":500,"round_time":"60","extra_time":4})");
    EXPECT_EQ(lobby->settings.start_lives, 1);
    EXPECT_EQ(lobby->settings.round_time, 40);
    EXPECT_EQ(lobby->settings.extra_time, 4);
}

// The clock is computed from the round's end time, so the test moves that end time around instead
// of waiting.
TEST_F(LobbyPacketTest, TheRoundClockAndItsTimeOut) {
    int timeouts = 0;
    engine::ConnectionList c;
    c += lobby->round_timeout.connect([&] { ++timeouts; });
    // -1 means that no round has set an end yet, as distinct from 0 for a round that is over.
    EXPECT_EQ(lobby->get_ms_until_end_of_round(), -1);
    // The packet carries wall-clock milliseconds since the epoch, so the test has to use the
    // system clock and not a steady one.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    lobby->handle_message(json{{"type", "round_started"}, {"game_round", 2}, {"end_timestamp", now + 60000}}.dump());
    // The end is 60000 ms away; the 10000 ms of slack allow for a slow machine.
    EXPECT_GT(lobby->get_ms_until_end_of_round(), 50000);
    lobby->handle_message(json{{"type", "round_started"}, {"game_round", 3}, {"end_timestamp", now - 5}}.dump());
    // The end lies 5 ms in the past, and the rest is held at 0 instead of going negative.
    EXPECT_EQ(lobby->get_ms_until_end_of_round(), 0);
    // The time-out is noticed while the tree steps, so the lobby must be part of it. The member is
    // empty after the move and must not be used below.
    tree.root().add_child(std::move(lobby));
    tree.step(0.016);
    // The second step shows that a round which has run out is announced once and not on each
    // frame.
    tree.step(0.016);
    EXPECT_EQ(timeouts, 1);
}

// The first ping is answered and the second is not. The calls after it find ping 2 open while the
// last answer is still 1, and the lobby closes.
TEST_F(LobbyPacketTest, AMissedPingClosesOnce) {
    int closed = 0;
    engine::ConnectionList c;
    c += lobby->closed.connect([&](bool self) {
        ++closed;
        // The argument must be false when a missed answer ends the connection.
        EXPECT_FALSE(self);
    });
    lobby->ping_server();
    EXPECT_EQ(lobby->last_ping_sent, 1);
    lobby->handle_message(R"({"type":"ping_ack","ping_id":1})");
    lobby->ping_server();
    EXPECT_EQ(closed, 0);
    // An older answer does not count for the newer ping.
    lobby->handle_message(R"({"type":"ping_ack","ping_id":1})");
    EXPECT_EQ(lobby->last_ping_received, 1);
    lobby->ping_server();
    // One more ping on a lobby that is already closed must not raise the signal a second time.
    lobby->ping_server();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(lobby->is_closed());
}

// Players 10 and 11 both report the battle 10 against 11, which is listed once; 12 reports its
// battle against a copy of 10. For 11, on the right side, the result 1 turns into -1.
TEST_F(LobbyPacketTest, GameStatesListEachPairingOnceAndMirrorTheRightSide) {
    // A game state updates members that are already known, so they are entered by hand first.
    // Player 77 is left out and must stay unknown.
    lobby->lobby_players[10].player_id = 10;
    lobby->lobby_players[11].player_id = 11;
    lobby->lobby_players[12].player_id = 12;
    lobby->handle_message(R"({"type":"game_state","players":[
        {"player_id":10,"lives":2,"last_battle_game_round":1,"last_battle_left_player_id":10,"last_battle_right_player_id":11,"last_battle_result":1,"last_battle_right_was_copy":false},
        {"player_id":11,"lives":1,"last_battle_game_round":1,"last_battle_left_player_id":10,"last_battle_right_player_id":11,"last_battle_result":1,"last_battle_right_was_copy":false},
        {"player_id":12,"lives":1,"last_battle_game_round":1,"last_battle_left_player_id":12,"last_battle_right_player_id":10,"last_battle_result":-1,"last_battle_right_was_copy":true},
        {"player_id":77,"lives":1}]})");
    // The pairs keep left and right as sent and follow the order of the player list.
    EXPECT_EQ(lobby->last_battle_results, (std::vector<std::pair<int64_t, int64_t>>{{10, 11}, {12, 10}}));
    EXPECT_EQ(lobby->lobby_players[11].last_battle.result, -1);
    EXPECT_EQ(lobby->lobby_players[11].last_battle.opponent_id, 10);
    EXPECT_EQ(lobby->lobby_players[12].last_battle.opponent_was_copy, true);
    EXPECT_EQ(lobby->lobby_players[10].lives, 2);
    // count() is used because operator[] would create the very entry whose absence is checked.
    EXPECT_EQ(lobby->lobby_players.count(77), 0u);
}

// The shop lists the members' lives from the start of the game, before any round's game state.
TEST_F(LobbyPacketTest, AStartedGameGivesEveryMemberTheLobbysLivesUntilAGameStateSaysOtherwise) {
    lobby->lobby_players[10].player_id = 10;
    lobby->lobby_players[11].player_id = 11;
    // The settings must come before the start, since the lives are taken from them when the game
    // starts: 3 here and not the default of 1.
    lobby->handle_message(R"({"type":"settings_changed","start_lives":3})");
    EXPECT_FALSE(lobby->is_player_alive()) << "no game yet";
    lobby->handle_message(R"({"type":"game_started"})");
    for (const auto& [id, member] : lobby->lobby_players) EXPECT_EQ(member.lives, 3) << id;
    EXPECT_TRUE(lobby->is_player_alive());
    // A game state replaces the lives given at the start, including with 0.
    lobby->handle_message(R"({"type":"game_state","players":[{"player_id":10,"lives":2},{"player_id":11,"lives":0}]})");
    EXPECT_EQ(lobby->lobby_players.at(10).lives, 2);
    EXPECT_EQ(lobby->lobby_players.at(11).lives, 0);
}

// Three submissions give two battles. Player 3's squad cannot be read, yet it still gets its
// battle, so a bad submission neither stops the round nor drops its player.
TEST_F(LobbyPacketTest, TheHostPairsAnOddRoundWithOneCopyBattle) {
    const std::string a = game::Squad::chars_to_wire_text(squad_of(9, 3, 2).chars);
    const json submissions = json::array({json{{"player_id", 1}, {"squad", a}}, json{{"player_id", 2}, {"squad", a}},
                                          json{{"player_id", 3}, {"squad", "not a list"}}});
    const auto results = lobby->process_round(submissions);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].right_is_copy);
    EXPECT_TRUE(results[1].right_is_copy);
    // Counts the battles that matter for each player. The owner of a copy is left out, so two
    // results add up to three entries of 1.
    std::map<int64_t, int> own;
    for (const auto& r : results) {
        ++own[r.left_player_id];
        if (!r.right_is_copy) ++own[r.right_player_id];
        // The battle travels as JSON text inside the result, so it has to be parsed by itself.
        EXPECT_FALSE(json::parse(r.battle_data).empty());
        EXPECT_TRUE(json::parse(r.battle_data).contains("actions"));
    }
    EXPECT_EQ(own, (std::map<int64_t, int>{{1, 1}, {2, 1}, {3, 1}}));
    // A single submission has no opponent and gives no battle, not even one against its own copy.
    EXPECT_TRUE(lobby->process_round(json::array({submissions[0]})).empty());
}

// The lobby's own player 10 is put on the right, with three heroes against two, so the size of the
// damage list tells whose squad is being shown.
TEST_F(LobbyPacketTest, TheRightPlayerSeesItsOwnSquadAndDamage) {
    const std::string left = game::Squad::chars_to_wire_text(squad_of(9, 3, 2).chars);
    const std::string right = game::Squad::chars_to_wire_text(squad_of(8, 2, 3).chars);
    const auto r = lobby->get_battle_result(json{{"player_id", 4}, {"squad", left}},
                                            json{{"player_id", 10}, {"squad", right}}, false);
    std::optional<game::Battle::Data> seen;
    engine::ConnectionList c;
    c += lobby->round_results_received.connect([&](const game::Battle::Data& d) { seen = d; });
    // Sends the host's result back in as a packet, so writing and reading the battle are tested
    // together.
    lobby->handle_message(json{{"type", "round_results"}, {"result", r.to_dict()}}.dump());
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->should_switch_sides);
    // Three entries belong to the own squad; two would mean that the left side's damage was shown.
    EXPECT_EQ(seen->damage_dealt_total.size(), 3u);
}

}  // namespace
