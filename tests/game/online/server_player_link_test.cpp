// The game's services against the real local server: the platform layer gets
// the player's server id through the server client, the server's rating
// reaches the profile, the shop's uploads carry the id, and a lobby run
// starts with the lives the lobby's host chose.

#include "game/online/server_player_link.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/build_settings.h"
#include "game/services.h"
#include "support/build_paths.h"
#include "support/game_server_process.h"
#include "support/http_pump.h"
#include "support/online_fixture.h"
#include "support/temp_dir.h"
#include "support/with_server.h"

namespace {

using game::Services;
using nlohmann::json;
using test_support::TempDir;

const std::filesystem::path FIXTURE = std::filesystem::path(test_support::FIXTURES_DIR) / "content";

struct LinkedGame {
    LinkedGame(const std::filesystem::path& data, const test_support::GameServerProcess& server) {
        Services::Options options;
        options.data_dir = data;
        options.content_dir = FIXTURE;
        options.debug_build = false;
        options.save_password = "0123456789abcdefghijklmn";
        options.print = [](std::string_view) {};
        options.system_locale = [] { return std::string("en_US"); };
        test_support::with_server(server, data, 2.0)(options);
        services = std::make_unique<Services>(tree, std::move(options));
        services->start();
    }
    bool run_until(const std::function<bool()>& done) { return test_support::run_frames_until(tree, done); }

    engine::SceneTree tree;
    std::unique_ptr<Services> services;
};

struct ServerPlayerLinkTest : ::testing::Test {
    TempDir dir;
    test_support::GameServerProcess server{dir.path() / "server.db"};
    engine::HttpClient http;

    engine::HttpResponse call(engine::HttpRequest::Method method, const std::string& path,
                              const std::string& body = {}) {
        return test_support::http_call(http, method, server.http() + path,
                                       {"Content-Type: application/json",
                                        "Authorization: Basic " + std::string(game::build_settings::SERVER_AUTH)},
                                       body);
    }
};

TEST_F(ServerPlayerLinkTest, TheNoPlatformPlayerGetsItsIdRatingAndUploadsThroughTheServer) {
    ASSERT_TRUE(server.running());
    TempDir data;
    {
        LinkedGame game(data.path(), server);
        game::PlatformManager& platform = game.services->platform_manager();
        std::vector<int64_t> announced;
        engine::Connection c = platform.player_id_changed.connect([&](int64_t v) { announced.push_back(v); });
        // A new player has no name when the profile loads: nothing is asked of the server until there is one.
        ASSERT_TRUE(game.run_until([&] { return game.services->online_manager().is_connected_to_server(); }));
        game.services->player_profile().set_player_name("abc");
        ASSERT_TRUE(game.run_until([&] { return platform.get_player_id() >= 0; }));
        const int64_t id = platform.get_player_id();
        EXPECT_EQ(announced, std::vector<int64_t>{id});
        const auto found = call(engine::HttpRequest::Method::GET, "/player/zepl/193485963");
        ASSERT_EQ(found.status, 200);
        EXPECT_EQ(json::parse(found.body)["id"], id);
        EXPECT_EQ(call(engine::HttpRequest::Method::GET, "/player/zepl/5381").status, 404);

        // The shop's upload names the player.
        std::optional<int64_t> squad_id;
        game::Squad squad;
        game.services->shop_online().post_squad(squad, 1, -1, "Default", [&](int64_t s) { squad_id = s; });
        ASSERT_TRUE(game.run_until([&] { return squad_id.has_value(); }));
        ASSERT_GT(*squad_id, 0);
        const auto uploaded = call(engine::HttpRequest::Method::GET, "/squad/" + std::to_string(*squad_id));
        ASSERT_EQ(uploaded.status, 200);
        EXPECT_EQ(json::parse(uploaded.body)["player_id"], id);
    }

    // The server holds a new rating for "abc": the next start finds the same player and takes it.
    const auto known = call(engine::HttpRequest::Method::GET, "/player/zepl/193485963");
    ASSERT_EQ(known.status, 200);
    const int64_t abc = json::parse(known.body)["id"].get<int64_t>();
    ASSERT_EQ(call(engine::HttpRequest::Method::PUT, "/player/" + std::to_string(abc) + "/elo", R"({"elo":40})").status,
              200);
    LinkedGame again(data.path(), server);
    ASSERT_TRUE(again.run_until([&] { return again.services->platform_manager().get_player_id() >= 0; }));
    EXPECT_EQ(again.services->platform_manager().get_player_id(), abc);
    EXPECT_EQ(again.services->player_profile().elo(), 40);
    EXPECT_EQ(again.services->player_profile().highest_elo(), 40);
}

TEST_F(ServerPlayerLinkTest, ALobbyRunStartsWithTheLivesTheHostChose) {
    TempDir data;
    LinkedGame game(data.path(), server);
    game::GameManager& manager = game.services->game_manager();
    ASSERT_TRUE(game.run_until([&] { return manager.is_data_loaded(); }));
    // No lobby held: one life, the lobby's own default.
    manager.run().start_new_game(1, game::GameState::GameMode::CustomLobby);
    EXPECT_EQ(manager.run().counters().lives.get(), 1);

    game::Lobby* lobby = game.services->lobby_handle().create_lobby(4, 9, "");
    ASSERT_NE(lobby, nullptr);
    lobby->handle_message(R"({"type":"settings_changed","start_lives":3,"round_time":40,"extra_time":10,)"
                          R"("first_aid_kit_game_round":3,"first_aid_kit_max_lives_restored":1})");
    ASSERT_EQ(lobby->settings.start_lives, 3);
    manager.run().start_new_game(1, game::GameState::GameMode::CustomLobby);
    EXPECT_EQ(manager.run().counters().lives.get(), 3);
    // Other runs keep their five lives.
    manager.run().start_new_game(1, game::GameState::GameMode::Casual);
    EXPECT_EQ(manager.run().counters().lives.get(), 5);
}

}  // namespace
