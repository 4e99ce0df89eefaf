#pragma once
// A platform layer with its profile, a stand-in game server and a tree to
// step, over one test folder; tests pick the build's tags and the clients.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.h"
#include "game/online/platform_manager.h"
#include "game/online/player_id_server.h"
#include "game/online/player_profile.h"
#include "support/release_files.h"
#include "support/run_content.h"
#include "support/temp_dir.h"

namespace test_support {

// The game server as far as the platform layer needs it.
class FakePlayerIdServer : public game::PlayerIdServer {
public:
    bool connected = true;
    Result lookup{Answer::NOT_FOUND, -1};
    Result creation{Answer::FOUND, 77};
    // (provider, external id) of each request.
    std::vector<std::pair<std::string, std::string>> lookups;
    std::vector<std::pair<std::string, std::string>> creations;

    void connect() {
        connected = true;
        _connected.emit();
    }
    bool is_connected() const override { return connected; }
    engine::Signal<>& connected_to_server() override { return _connected; }
    engine::Task<Result> request_player_id_from_external(std::string provider, std::string external_id) override {
        lookups.emplace_back(std::move(provider), std::move(external_id));
        co_return lookup;
    }
    engine::Task<Result> create_player_from_external(std::string provider, std::string external_id) override {
        creations.emplace_back(std::move(provider), std::move(external_id));
        co_return creation;
    }

private:
    engine::Signal<> _connected;
};

struct PlatformWorld {
    explicit PlatformWorld(game::BuildFeatures features, game::PlatformManager::Options options = {},
                           bool debug_build = false)
        : files(release_file_options(dir)), game(features, dir.path()) {
        game.load_data(run_content());
        options.features = std::move(features);
        options.debug_build = debug_build;
        options.tree = &tree;
        platform = std::make_unique<game::PlatformManager>(std::move(options));
        profile = std::make_unique<game::PlayerProfile>(files, game, platform.get());
        platform->attach_profile(profile.get());
        platform->attach_server(&server);
    }
    // Steps the tree for `seconds` in frames of a tenth of a second.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) tree.step(0.1);
    }

    TempDir dir;
    game::FileHelper files;
    game::GameManager game;
    engine::SceneTree tree;
    FakePlayerIdServer server;
    std::unique_ptr<game::PlatformManager> platform;
    std::unique_ptr<game::PlayerProfile> profile;
};

}  // namespace test_support
