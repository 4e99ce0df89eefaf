#pragma once
// The real local server on an ephemeral loopback port, a scene tree that runs
// frames on the real clock, and an OnlineManager pointed at the server.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/build_settings.h"
#include "game/online/online_manager.h"
#include "support/game_server_process.h"
#include "support/http_pump.h"
#include "support/run_content.h"
#include "support/temp_dir.h"

namespace test_support {

// Heroes of types 1 to 50 and 60; an unknown type gives the first, as in the game.
inline game::Squad::DefinitionLookup run_lookup() {
    auto content = std::make_shared<game::ContentSet>(run_content());
    return [content](int type) -> std::shared_ptr<const game::CharacterData> {
        for (const auto& c : content->characters) {
            if (c->type == type) return c;
        }
        return content->characters.front();
    };
}

// Runs frames on the real clock until `done` holds or `seconds` of real time have passed.
inline bool run_frames_until(engine::SceneTree& tree, const std::function<bool()>& done, double seconds = 10.0) {
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now - start > std::chrono::duration<double>(seconds)) return false;
        tree.step(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class LocalPlayer : public game::OnlinePlayer {
public:
    Looks looks_value{"Tester", 1, 2, 3, 4, 5};
    std::string user = "tester";
    int elo = -1;
    int highest = -1;
    int wishes = 0;
    Looks looks() const override { return looks_value; }
    std::string username() const override { return user; }
    void set_ratings(int e, int h) override {
        elo = e;
        highest = h;
    }
    void wishlist() override { ++wishes; }
};

// Today as YYYY-MM-DD: the server's week 1 begins today.
inline std::string today_text() {
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

struct OnlineFixture : ::testing::Test {
    // The server's options; by default its week 1 begins today.
    explicit OnlineFixture(std::vector<std::string> server_options = {"--week-epoch", today_text()})
        : server(dir.path() / "server.db", std::move(server_options)) {}

    TempDir dir;
    GameServerProcess server;
    engine::SceneTree tree;
    LocalPlayer player;
    engine::HttpClient admin_http;
    std::unique_ptr<game::OnlineManager> online;

    game::OnlineManager::Options options() {
        game::OnlineManager::Options o;
        o.production_http = server.http();
        o.development_http = server.http();
        o.production_ws = server.ws();
        o.development_ws = server.ws();
        o.auth = std::string(game::build_settings::SERVER_AUTH);
        o.content_dir = dir.path();
        o.working_dir = dir.path();
        o.lookup = run_lookup();
        o.player = &player;
        o.request_timeout = 2.0;
        o.store_url = "https://example.invalid/store";
        o.feedback_url = "https://example.invalid/feedback";
        return o;
    }
    // Starts the manager and waits for its first connection test.
    game::OnlineManager& start(game::OnlineManager::Options o) {
        online = std::make_unique<game::OnlineManager>(tree, std::move(o));
        online->start();
        return *online;
    }
    game::OnlineManager& start_connected() {
        start(options());
        EXPECT_TRUE(run_frames_until(tree, [&] { return online->is_connected_to_server(); }));
        return *online;
    }
    // Runs a task to its end on real frames; its result.
    template <typename T>
    T await(engine::Task<T> task, double seconds = 10.0) {
        std::optional<T> out;
        auto wrapper = [](engine::Task<T> t, std::optional<T>& o) -> engine::Task<> { o = co_await std::move(t); };
        tree.start(wrapper(std::move(task), out));
        EXPECT_TRUE(run_frames_until(
            tree, [&] { return out.has_value(); }, seconds));
        return out.value_or(T{});
    }
    // Arms one of the server's faults for the next `times` requests under a path.
    void fault(const std::string& path, int status, int delay_ms = 0, bool drop = false, int times = 1) {
        nlohmann::json body{
            {"path", path}, {"status", status}, {"delay_ms", delay_ms}, {"drop", drop}, {"times", times}};
        const auto r =
            http_call(admin_http, engine::HttpRequest::Method::POST, server.http() + "/_test/fault", {}, body.dump());
        ASSERT_EQ(r.status, 200);
    }
    // Arms the next request under a path to be answered with this status, body and "location".
    void answer(const std::string& path, int status, const std::string& body, const std::string& location = {}) {
        nlohmann::json armed{{"path", path}, {"status", status}, {"body", body}, {"times", 1}, {"location", location}};
        const auto r =
            http_call(admin_http, engine::HttpRequest::Method::POST, server.http() + "/_test/fault", {}, armed.dump());
        ASSERT_EQ(r.status, 200);
    }
    std::string admin(engine::HttpRequest::Method method, const std::string& path, const std::string& body = {}) {
        std::vector<std::string> headers{"Authorization: Basic " + std::string(TEST_DEV_AUTH),
                                         "Content-Type: application/json"};
        return http_call(admin_http, method, server.http() + path, headers, body).body;
    }
};

}  // namespace test_support
