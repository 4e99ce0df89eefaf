// What a run does through the server client: an uploaded squad becomes
// another player's opponent, the weekly deck arrives once the server is
// reached, and the run's lobby handle creates and destroys the one lobby.

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/battle.h"
#include "game/online/lobby_handle.h"
#include "game/online/online_weekly_deck_source.h"
#include "game/run/event_bus.h"
#include "support/online_fixture.h"

namespace {

using game::OnlineManager;
using nlohmann::json;

// Runs squads, the weekly deck and a lobby through OnlineManager clients against the fixture's
// server. Requests are coroutines: await hands one result to the test body, while a task given to
// tree.start advances as frames run, so run_frames_until steps the tree until a condition holds or
// its limit passes. The ASSERT checks stand before the values they guard are dereferenced, because
// a failed one ends the test there.
struct OnlinePlayTest : test_support::OnlineFixture {};

TEST_F(OnlinePlayTest, AnUploadedSquadIsFoughtByAnotherPlayersRun) {
    auto& first = start_connected();
    const auto uploader = await(first.create_player_from_external("steam", "uploader"));
    game::Squad mine;
    const auto lookup = test_support::run_lookup();
    for (int i = 0; i < 3; ++i) {
        auto c = game::Character::create(lookup(10 + i));
        c->set_grid_pos({i, 0}, game::Character::FORCE_PERMA);
        c->set_grid_pos({i, 0}, game::Character::FORCE_BATTLE);
        mine.chars.push_back(c);
    }
    mine.game_round = 3;
    mine.wins = 1;
    mine.lives = 4;
    const int64_t id = await(first.post_squad(mine.clone(), uploader.player_id, 1, -1, "Default"));
    ASSERT_GT(id, 0);

    // A second player's client, as a casual run's shop asks for its opponent.
    OnlineManager second(tree, options());
    second.start();
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return second.is_connected_to_server(); }));
    // The first three arguments repeat the posted squad's round 3, 1 win and 4 lives, and the last
    // repeats its "Default", so the stored squad fits the request.
    auto opponent = await(second.get_squad(3, 1, 4, false, 0, 999, "Default"));
    ASSERT_TRUE(opponent.has_value());
    EXPECT_EQ(opponent->id, id);
    EXPECT_EQ(opponent->player_id, uploader.player_id);
    EXPECT_EQ(opponent->player_name, "tester");
    ASSERT_EQ(opponent->chars.size(), 3u);

    game::Squad own = mine.clone();
    engine::Random random(5);
    const game::Battle::Data battle = game::Battle::resolve_battle(own, *opponent, random, 3);
    ASSERT_FALSE(battle.actions.empty());
    EXPECT_EQ(battle.initial_right_squad.id, id);
    ASSERT_EQ(battle.initial_right_squad.chars.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(battle.initial_right_squad.chars[i]->data->type, 10 + i);
    EXPECT_EQ(battle.actions.back().type, game::Action::BATTLE_RESULT);
}

TEST_F(OnlinePlayTest, TheWeeklyDeckWaitsForTheServerAndThenArrives) {
    // The deck is a JSON text inside the JSON body, so it travels as a string and has to be parsed
    // again when it arrives.
    ASSERT_NE(admin(engine::HttpRequest::Method::POST, "/weekly",
                    json{{"week", 1}, {"deck", R"({"type":3,"title":"W","characters":[3,4]})"}}.dump()),
              "");
    auto o = options();
    online = std::make_unique<OnlineManager>(tree, o);
    game::OnlineWeeklyDeckSource source(*online);
    std::optional<json> answer;
    auto ask = [](game::OnlineWeeklyDeckSource& s, std::optional<json>& out) -> engine::Task<> {
        out = co_await s.get_current_weekly_deck();
    };
    tree.start(ask(source, answer));
    // The condition is never true, so frames run for the whole 0.2 limit; the pending task gets
    // its chance to answer too early, before start is called on the client.
    test_support::run_frames_until(
        tree, [] { return false; }, 0.2);
    EXPECT_FALSE(answer.has_value());
    online->start();
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return answer.has_value(); }));
    EXPECT_EQ(answer->value("week", 0), 1);
    // The "{}" fallback turns a missing deck into a failed comparison instead of a parse error.
    // The parentheses around json{3, 4} keep the macro from splitting at its comma.
    EXPECT_EQ(json::parse(answer->value("deck", "{}"))["characters"], (json{3, 4}));
}

TEST_F(OnlinePlayTest, TheRunsLobbyHandleHoldsOneLobbyAndWaitsForItToClose) {
    auto& m = start_connected();
    const auto me = await(m.create_player_from_external("steam", "me"));
    const json made = await(m.create_lobby(json{{"lobby_name", "mine"}, {"host_player_id", me.player_id}}));
    const int64_t lobby_id = made.value("id", int64_t{-1});
    ASSERT_GE(lobby_id, 0);
    engine::Random random(3);
    game::EventBus events;
    std::vector<game::Lobby*> joined;
    engine::Connection heard = events.joined_lobby.connect([&](game::Lobby* l) { joined.push_back(l); });
    game::LobbyHandle handle(tree.root(), game::Lobby::Context{&m, test_support::run_lookup(), &random}, &events);
    game::Lobby* lobby = handle.create_lobby(lobby_id, me.player_id, "");
    ASSERT_NE(lobby, nullptr);
    // The same id gives back the lobby already held; another id is refused with null while that
    // lobby exists.
    EXPECT_EQ(handle.create_lobby(lobby_id, me.player_id, ""), lobby);
    EXPECT_EQ(handle.create_lobby(lobby_id + 1, me.player_id, ""), nullptr);
    // The lambda captures nothing and takes the lobby as a parameter, because parameters are kept
    // in the coroutine's frame while captures would stay in the lambda object.
    auto join = [](game::Lobby* l) -> engine::Task<> { co_await l->try_join_lobby(); };
    tree.start(join(lobby));
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return lobby->is_initialized; }));
    EXPECT_EQ(await(m.get_lobby_players(lobby_id)).size(), 1u);
    // The join is announced game-wide once, with the lobby joined.
    EXPECT_EQ(joined, std::vector<game::Lobby*>{lobby});

    std::vector<bool> closed;
    engine::Connection c = lobby->closed.connect([&](bool self) { closed.push_back(self); });
    bool done = false;
    auto destroy = [](game::LobbyHandle& h, bool& d) -> engine::Task<> {
        co_await h.destroy_lobby();
        d = true;
    };
    tree.start(destroy(handle, done));
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return done; }));
    EXPECT_EQ(closed, std::vector<bool>{true});
    tree.step(0.016);
    EXPECT_EQ(handle.lobby(), nullptr);
    // The server let the player go before the game started.
    EXPECT_TRUE(await(m.get_lobby_players(lobby_id)).empty());
    // The id refused earlier is accepted now: with the old lobby gone, the handle is free for
    // another one.
    EXPECT_NE(handle.create_lobby(lobby_id + 1, me.player_id, ""), nullptr);
}

}  // namespace
