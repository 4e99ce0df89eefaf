// The shop against the real local server: its opponent comes from another
// player's upload (a squad that cannot fight is refused and one is built
// here), and a lobby game's rounds run through the shop: the clock, the
// squad submitted at the end of the turn or when the time runs out, and the
// lobby's battle.

#include <gtest/gtest.h>

#include "game/online/lobby.h"
#include "game/online/server_shop_lobby.h"
#include "game/online/server_shop_online.h"
#include "game/shop/relic_choice.h"
#include "game/shop/shop_fixture.h"
#include "support/online_fixture.h"

namespace {

using game::Character;
using game::GameState;
using game::Lobby;
using game::OnlineManager;
using game::Shop;
using nlohmann::json;

struct ShopOnlinePlayTest : test_support::OnlineFixture {
    std::unique_ptr<game::shop_test::ShopRun> run = std::make_unique<game::shop_test::ShopRun>(dir);
    std::unique_ptr<Shop> shop;
    engine::Random random{20261231};

    OnlineManager::Options shop_options() {
        auto o = options();
        o.lookup = [this](int type) { return run->manager.content().get_character_data(type); };
        return o;
    }
    // One hero of the given type, health and attack on a cell, in the wire form.
    static json wire_hero(int type, int x, int y, int health, int attack) {
        return json{{"type", type}, {"grid_x", x}, {"grid_y", y}, {"exp", 0}, {"health", health}, {"attack", attack}};
    }
    // The other player whose uploads the shop meets (made on the server at the first upload).
    int64_t other_player() {
        if (_other >= 0) return _other;
        const auto r =
            test_support::http_call(admin_http, engine::HttpRequest::Method::POST, server.http() + "/player",
                                    {"Authorization: Basic " + std::string(game::build_settings::SERVER_AUTH),
                                     "Content-Type: application/json"},
                                    json{{"external_provider", "steam"}, {"external_id", "4242"}}.dump());
        EXPECT_EQ(r.status, 201) << r.body;
        _other = json::parse(r.body, nullptr, false).value("id", int64_t{-1});
        return _other;
    }
    int64_t _other = -1;
    // Posts a squad's heroes for a round as another player's upload; its id.
    int64_t upload(int round, const json& heroes) {
        json body{{"game_version", shop_options().game_version},
                  {"game_round", round},
                  {"wins", 0},
                  {"lives", 5},
                  {"player_id", other_player()},
                  {"elo", -1},
                  {"deck", run->manager.run().state()->active_deck->get_deck_category_name()},
                  {"opponent_squad_id", -1},
                  {"battle_result", 1},
                  {"chars_json_text", heroes.dump()}};
        const auto r =
            test_support::http_call(admin_http, engine::HttpRequest::Method::POST, server.http() + "/squad",
                                    {"Authorization: Basic " + std::string(game::build_settings::SERVER_AUTH),
                                     "Content-Type: application/json"},
                                    body.dump());
        EXPECT_EQ(r.status, 201) << r.body;
        const std::string location = r.header("location");
        const size_t slash = location.rfind('/');
        return slash == std::string::npos ? -1 : std::stoll(location.substr(slash + 1));
    }
    void open_shop() {
        shop.reset();
        shop = run->make_shop();
        shop->enter();
        if (shop->relics().is_open()) shop->relics().skip();
    }
    // Frames on the real clock, the shop's own step in each.
    bool frames_until(const std::function<bool()>& done, double seconds = 20.0) {
        return test_support::run_frames_until(
            tree,
            [&] {
                if (shop) shop->process(0.016);
                return done();
            },
            seconds);
    }
};

TEST_F(ShopOnlinePlayTest, TheOpponentIsAnotherPlayersUploadAndOneThatCannotFightIsRefused) {
    start(shop_options());
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return online->is_connected_to_server(); }));
    game::ServerShopOnline server_online(*online, [] { return int64_t{77}; });
    run->shop_online = &server_online;
    run->player_level = 3;

    run->manager.run().start_new_game(2);
    const int64_t id = upload(2, json::array({wire_hero(3, 0, 0, 5, 2), wire_hero(4, 1, 2, 10, 4)}));
    ASSERT_GT(id, 0);
    open_shop();
    ASSERT_TRUE(frames_until([&] { return shop->enemy_squad().has_value(); }));
    const game::Squad& opponent = *shop->enemy_squad();
    EXPECT_EQ(opponent.id, id);
    EXPECT_EQ(opponent.player_id, other_player());
    ASSERT_EQ(opponent.chars.size(), 2u);
    // Weakened to 0.6 for a level 3 player in round 2.
    EXPECT_EQ(opponent.chars[0]->get_health(Character::FORCE_BATTLE), 3);
    EXPECT_EQ(opponent.chars[0]->get_attack(Character::FORCE_BATTLE), 1);
    EXPECT_EQ(opponent.chars[1]->get_health(Character::FORCE_PERMA), 6);
    EXPECT_EQ(opponent.chars[1]->get_grid_pos(Character::FORCE_PERMA), (game::GridPos{1, 2}));
    EXPECT_EQ(run->manager.run().state()->opponent_squad_id, id);

    // The server stores a stack kind the game does not know; the shop builds its own opponent.
    shop.reset();
    run->manager.run().start_new_game(4);
    json spoiled = wire_hero(3, 0, 0, 5, 2);
    spoiled["stacks"] = json::array({json{{"type", 999}, {"amount", 1}}});
    ASSERT_GT(upload(4, json::array({spoiled})), 0);
    open_shop();
    ASSERT_TRUE(frames_until([&] { return shop->enemy_squad().has_value(); }));
    EXPECT_EQ(shop->enemy_squad()->id, -1);
    EXPECT_EQ(shop->enemy_squad()->player_name, "Quorvel");
    EXPECT_FALSE(run->manager.run().state()->quorvel_squad.empty());
    // The shop goes before the server client it asks.
    shop.reset();
}

TEST_F(ShopOnlinePlayTest, ARankedShopWaitsForTheServerAndItsAskEndsWithTheShop) {
    auto o = shop_options();
    o.production_http = "http://127.0.0.1:1";
    start(o);
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] {
        return online->state_of(OnlineManager::ServerEnvironment::PRODUCTION) ==
               OnlineManager::ConnectionState::NOT_CONNECTED;
    }));
    game::ServerShopOnline server_online(*online, {});
    run->shop_online = &server_online;
    run->manager.run().start_new_game(2, GameState::GameMode::Ranked);
    open_shop();
    frames_until([] { return false; }, 0.3);
    EXPECT_FALSE(shop->enemy_squad().has_value());
    EXPECT_FALSE(shop->is_building_enemy_squad());
    EXPECT_EQ(shop->why_not_end_turn(), Shop::Refusal::WAITING_FOR_OPPONENT);
    EXPECT_EQ(server_online.pending_squad_requests(), 1u);
    shop.reset();
    EXPECT_EQ(server_online.pending_squad_requests(), 0u);
}

// The other player of the lobby: submits a weak squad as each round starts.
struct OtherPlayer {
    test_support::LocalPlayer player;
    std::unique_ptr<OnlineManager> online;
    Lobby* lobby = nullptr;
    engine::ConnectionList connections;
    int64_t id = -1;
};

TEST_F(ShopOnlinePlayTest, ALobbyGamesRoundsRunThroughTheShop) {
    auto& m = start_connected();
    const int64_t me = await(m.create_player_from_external("steam", "me")).player_id;
    OtherPlayer other;
    other.player.user = "other";
    auto o = options();
    o.player = &other.player;
    other.online = std::make_unique<OnlineManager>(tree, o);
    other.online->start();
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return other.online->is_connected_to_server(); }));
    other.id = await(other.online->create_player_from_external("steam", "other")).player_id;

    const json made = await(m.create_lobby(json{{"lobby_name", "Shop night"}, {"host_player_id", me}}));
    const int64_t lobby_id = made.value("id", int64_t{-1});
    ASSERT_GE(lobby_id, 0);
    Lobby* mine = tree.root().emplace_child<Lobby>(
        Lobby::Context{&m, test_support::run_lookup(), &random, nullptr, nullptr}, lobby_id, me, "");
    other.lobby = tree.root().emplace_child<Lobby>(
        Lobby::Context{other.online.get(), test_support::run_lookup(), &random, nullptr, nullptr}, lobby_id, other.id,
        "");
    OtherPlayer* op = &other;
    other.connections += other.lobby->round_started.connect([op](int, int64_t) {
        game::Squad squad;
        auto hero = Character::create(test_support::run_lookup()(1));
        hero->set_grid_pos({2, 2}, Character::FORCE_PERMA);
        hero->set_grid_pos({2, 2}, Character::FORCE_BATTLE);
        squad.chars.push_back(hero);
        op->lobby->submit_round(squad);
    });
    other.connections += other.lobby->round_results_received.connect(
        [op](const game::Battle::Data&) { op->lobby->round_results_ack(); });
    other.connections += other.lobby->game_state_updated.connect([op] { op->lobby->ready_for_next_round(); });
    auto join = [](Lobby* l) -> engine::Task<> { co_await l->try_join_lobby(); };
    tree.start(join(mine));
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return mine->is_initialized; }));
    tree.start(join(other.lobby));
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return mine->lobby_players.size() == 2; }));
    // Five seconds a round, three more for late submissions, and enough lives for two rounds.
    mine->change_settings(json{{"start_lives", 3}, {"round_time", 5}, {"extra_time", 3}});
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return mine->settings.round_time == 5; }));

    game::ServerShopLobby shop_lobby(*mine);
    run->lobby = &shop_lobby;
    run->manager.run().start_new_game(1, GameState::GameMode::CustomLobby);
    std::vector<int> rounds;
    engine::ConnectionList mine_connections;
    mine_connections += mine->round_started.connect([&](int round, int64_t) { rounds.push_back(round); });
    mine_connections += mine->game_state_updated.connect([&] { mine->ready_for_next_round(); });
    mine->start_game();
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return rounds.size() == 1; }));

    // Round 1: the clock runs, a hero is bought, the turn ends and the squad goes to the lobby.
    open_shop();
    ASSERT_TRUE(frames_until([&] { return run->presenter.countdown != "00:00"; }));
    EXPECT_TRUE(run->presenter.countdown_urgent);
    EXPECT_EQ(run->presenter.lobby_players.size(), 2u);
    ASSERT_EQ(shop->drop_data(game::shop_test::offer(0), game::shop_test::squad({0, 0})), Shop::DropResult::BOUGHT);
    shop->end_turn_pressed();
    EXPECT_TRUE(mine->has_submitted_round);
    ASSERT_TRUE(frames_until([&] { return !run->scenes.calls.empty(); }));
    EXPECT_EQ(run->scenes.calls, std::vector<std::string>{"battle"});
    ASSERT_TRUE(run->manager.run().battle_data().has_value());
    EXPECT_EQ(run->manager.run().battle_data()->initial_left_squad.chars.size(), 1u);
    EXPECT_EQ(run->manager.run().state()->last_battle_stats.size(), 1u);
    // The battle scene takes over.
    shop.reset();
    // The battle scene's part: the result is acknowledged and the next round begins.
    mine->round_results_ack();
    ASSERT_TRUE(test_support::run_frames_until(
        tree, [&] { return rounds.size() == 2; }, 20.0));

    // Round 2: nothing is done; the time-out ends the turn, submits, and the battle follows.
    run->scenes.calls.clear();
    run->manager.run().counters().rounds.set(2);
    run->presenter.log.clear();
    open_shop();
    ASSERT_TRUE(frames_until([&] { return !run->scenes.calls.empty(); }, 20.0));
    EXPECT_TRUE(mine->has_triggered_timeout);
    EXPECT_TRUE(mine->has_submitted_round);
    EXPECT_EQ(run->scenes.calls, std::vector<std::string>{"battle"});
    const auto& log = run->presenter.log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "ticking"), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "clock 00:01 urgent"), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "walk out"), 1);
    // Lobby runs are never written.
    EXPECT_FALSE(run->files.exists(game::Run::GAME_STATE_SAVE_PATH));
    shop.reset();
}

}  // namespace
