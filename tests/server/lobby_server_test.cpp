// The lobby websocket's own checks, spoken to over raw sockets: a socket
// speaks only for the player of its first "connect", and only the host may
// change settings, start or report results.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/websocket_client.h"
#include "game/build_settings.h"
#include "support/game_server_process.h"
#include "support/http_pump.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using Method = engine::HttpRequest::Method;

struct Peer {
    engine::WebSocketClient ws;
    std::vector<json> got;

    void pump_for(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            ws.poll();
            while (ws.available_packet_count() > 0) got.push_back(json::parse(ws.get_packet().data, nullptr, false));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Polls until a packet of the type arrives (at most five seconds); true when it did.
    bool wait_for(const std::string& type) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            if (count(type) > 0) return true;
            pump_for(0.005);
        }
        return false;
    }
    int count(const std::string& type) const {
        int n = 0;
        for (const json& p : got) n += p.is_object() && p.value("type", "") == type ? 1 : 0;
        return n;
    }
    // Sends and polls a moment, so that the write completes.
    void send(const json& p) {
        ws.send_text(p.dump());
        pump_for(0.02);
    }
};

struct LobbyServerTest : ::testing::Test {
    test_support::TempDir dir;
    test_support::GameServerProcess server{dir.path() / "lobby.db"};
    engine::HttpClient http;
    const std::vector<std::string> headers{"Content-Type: application/json",
                                           "Authorization: Basic " + std::string(game::build_settings::SERVER_AUTH)};

    int64_t make_player(const std::string& name) {
        auto r = test_support::http_call(
            http, Method::POST, server.http() + "/player", headers,
            json{{"external_provider", "steam"}, {"external_id", name}, {"player_name", name}}.dump());
        return json::parse(r.body).value("id", int64_t{-1});
    }
    int64_t make_lobby(int64_t host) {
        auto r = test_support::http_call(http, Method::POST, server.http() + "/lobbies", headers,
                                         json{{"lobby_name", "L"},
                                              {"host_player_id", host},
                                              {"password", ""},
                                              {"max_players", 4},
                                              {"show_in_list", true}}
                                             .dump());
        return json::parse(r.body).value("id", int64_t{-1});
    }
    void connect(Peer& p, int64_t id) {
        p.ws.set_headers({headers[1]});
        ASSERT_TRUE(p.ws.connect_to_url(server.ws() + "/lobby"));
        p.send(json{{"type", "connect"}, {"player_id", id}});
        // The socket opens first; sends before that are refused, so repeat once open.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (p.ws.state() != engine::WebSocketClient::State::OPEN && std::chrono::steady_clock::now() < end)
            p.pump_for(0.002);
        p.send(json{{"type", "connect"}, {"player_id", id}});
        ASSERT_TRUE(p.wait_for("connected"));
    }
};

TEST_F(LobbyServerTest, ASocketSpeaksOnlyForItsFirstConnect) {
    const int64_t host = make_player("host");
    const int64_t guest = make_player("guest");
    const int64_t lobby = make_lobby(host);
    Peer h, g;
    connect(h, host);
    connect(g, guest);
    // The guest's socket claims to be the host: a second "connect" and packets naming the host are ignored.
    g.send(json{{"type", "connect"}, {"player_id", host}});
    g.send(json{{"type", "join_lobby"}, {"lobby_id", lobby}, {"password", ""}});
    h.send(json{{"type", "join_lobby"}, {"lobby_id", lobby}, {"password", ""}});
    ASSERT_TRUE(h.wait_for("lobby_state"));
    g.pump_for(0.2);
    EXPECT_EQ(g.count("connected"), 1);
    g.send(json{{"type", "set_ready"}, {"player_id", host}, {"ready", true}});
    g.send(json{{"type", "change_settings"}, {"start_lives", 5}});
    g.send(json{{"type", "start_game"}});
    ASSERT_TRUE(g.wait_for("start_game_failed"));
    h.pump_for(0.2);
    EXPECT_EQ(h.count("player_ready"), 0);
    EXPECT_EQ(h.count("settings_changed"), 1);  // the one sent on joining
    EXPECT_EQ(h.count("game_started"), 0);

    // The host's settings are checked against their limits, then shared.
    h.send(json{{"type", "change_settings"}, {"start_lives", 500}});
    h.send(json{{"type", "change_settings"}, {"start_lives", 3}, {"round_time", 20}});
    ASSERT_TRUE(g.wait_for("settings_changed"));
    h.pump_for(0.2);
    ASSERT_EQ(h.count("settings_changed"), 2);
    json last;
    for (const json& p : h.got) {
        if (p.is_object() && p.value("type", "") == "settings_changed") last = p;
    }
    EXPECT_EQ(last["start_lives"], 3);
    EXPECT_EQ(last["round_time"], 20);

    // Results from anyone but the host never count.
    h.send(json{{"type", "start_game"}});
    ASSERT_TRUE(g.wait_for("round_started"));
    const std::string squad = R"([{"type":1,"grid_x":0,"grid_y":0,"health":3,"attack":1}])";
    h.send(json{{"type", "submit_round"}, {"game_round", 1}, {"squad", squad}});
    g.send(json{{"type", "submit_round"}, {"game_round", 1}, {"squad", "[{\"type\":1,\"grid_x\":7}]"}});
    ASSERT_TRUE(g.wait_for("submit_round_failed"));
    g.send(json{{"type", "submit_round"}, {"game_round", 1}, {"squad", squad}});
    ASSERT_TRUE(h.wait_for("process_round"));
    EXPECT_EQ(g.count("process_round"), 0);
    const json forged{{"type", "processed_round"},
                      {"game_round", 1},
                      {"results", json::array({json{{"left_player_id", guest},
                                                    {"right_player_id", host},
                                                    {"right_is_copy", false},
                                                    {"battle_result", 1},
                                                    {"battle_data", "{}"}}})}};
    g.send(forged);
    g.pump_for(0.3);
    EXPECT_EQ(g.count("round_results"), 0);
    // A host's report that leaves a player without a battle is refused as well.
    json partial = forged;
    partial["results"][0]["right_is_copy"] = true;
    h.send(partial);
    g.pump_for(0.3);
    EXPECT_EQ(g.count("round_results"), 0);
    h.send(forged);
    ASSERT_TRUE(g.wait_for("round_results"));
    ASSERT_TRUE(h.wait_for("round_results"));
}

}  // namespace
