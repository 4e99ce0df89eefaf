#pragma once
// The menus drawn offscreen as the game makes them: the game's services over
// a temporary folder with its own content, the screen kit, the tooltips'
// layer, and the context the menus' views are made with, completed as the
// menus complete it (their ways out and music recorded here, the click of
// their buttons where a test gives one). A test that needs another build,
// platform or server opens the services again with its options. Input is a
// player's: clicks at a control's centre and controller buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/ui/control.h"
#include "engine/media/ui/gui.h"
#include "game/build_settings.h"
#include "game/menu_logic/menu_fixture.h"
#include "game/online/online_manager.h"
#include "game/run/settings.h"
#include "game/services.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_layer.h"
#include "support/build_paths.h"
#include "support/game_server_process.h"
#include "support/offscreen_tree.h"
#include "support/online_fixture.h"
#include "support/temp_dir.h"

namespace test_support {

class MenuScreenTest : public OffscreenTree {
protected:
    static constexpr int WIDTH = 960;
    static constexpr int HEIGHT = 540;

    void SetUp() override {
        open(WIDTH, HEIGHT);
        renderer->set_logical_size(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
        screen_kit =
            game::ScreenKit::open(*renderer, std::filesystem::path(test_support::SOURCE_DIR) / "assets", &input);
        ASSERT_TRUE(screen_kit);
        // The menus' frames are drawn without the outline the window's texts get by default.
        screen_kit->theme()->outline_size = 0;
        open_services();
    }
    void TearDown() override {
        close_services();
        screen_kit.reset();
        Offscreen::TearDown();
    }

    // The game's services over a fresh folder, started and loaded, in a fresh tree; `choose` changes
    // their options first (the build, the platform, the server).
    void open_services(const std::function<void(game::Services::Options&)>& choose = {}) {
        close_services();
        data.emplace();
        tree.emplace();
        game::Services::Options o;
        o.data_dir = data->path();
        o.content_dir = std::filesystem::path(test_support::SOURCE_DIR) / "content";
        o.assets_dir = std::filesystem::path(test_support::SOURCE_DIR) / "assets";
        o.debug_build = false;
        o.print = [](std::string_view) {};
        o.system_locale = [] { return std::string("en_US"); };
        o.seed = 1;
        if (choose) choose(o);
        services = std::make_unique<game::Services>(*tree, std::move(o));
        services->start();
        for (size_t i = 0; i < tree->root().child_count(); ++i) services_nodes.push_back(tree->root().child(i));
        gui = tree->root().emplace_child<engine::Gui>(&input);
        gui->warp_pointer = [this](engine::Vector2 p) { input.handle(engine::MouseMotionEvent{p.x, p.y}); };
        ASSERT_TRUE(run_frames_until(*tree, [this] { return services->game_manager().is_data_loaded(); }));
        for (int i = 0; i < 2; ++i) tree->step(1.0 / 60);
        // A player past the first-run tutorial, unless a test says otherwise.
        services->tutorial_manager().has_finished_tutorial = true;
        settings = &services->settings();
        tooltips = &services->tooltip_manager();
        tooltip_layer = tree->root().emplace_child<game::TooltipLayer>(*tooltips, screen_kit->tooltip_assets(), &input);
        tooltip_layer->set_theme(screen_kit->theme());
        scenes.calls.clear();
        music.calls.clear();
        // The run's own scene changes are recorded with the menus'.
        services->game_manager().run().set_scenes(&scenes);
    }
    void close_services() {
        if (!services) return;
        services->game_manager().run().set_scenes(nullptr);
        // The screens first, then the services they read.
        engine::Node& root = tree->root();
        for (size_t i = root.child_count(); i-- > 0;) {
            engine::Node* node = root.child(i);
            if (std::find(services_nodes.begin(), services_nodes.end(), node) == services_nodes.end())
                root.remove_child(node);
        }
        services_nodes.clear();
        services.reset();
        tree.reset();
        gui = nullptr;
        tooltip_layer = nullptr;
        settings = nullptr;
        tooltips = nullptr;
        data.reset();
    }

    // What the menus' views are made with, as the menus make it.
    game::ScreenContext context() {
        game::ScreenContext c{*tree, *services, screen_kit.get(), nullptr, nullptr, {}, tooltip_layer};
        c.menus = &scenes;
        c.music = &music;
        c.buttons = buttons;
        return c;
    }
    game::GameManager& game() { return services->game_manager(); }
    game::PlayerProfile& profile() { return services->player_profile(); }
    game::FileHelper& files() { return services->file_helper(); }

    void frames(int count = 2) {
        for (int i = 0; i < count; ++i) tree->step(1.0 / 60);
    }
    // A left click at the centre of a control.
    void click(const engine::Control& control) {
        const engine::Vector2 at = control.screen_center();
        send(engine::MouseMotionEvent{at.x, at.y});
        send(engine::MouseButtonEvent{at.x, at.y, 1, true});
        send(engine::MouseButtonEvent{at.x, at.y, 1, false});
        frames();
    }
    void pad(int button) {
        send(engine::ControllerButtonEvent{0, button, true});
        send(engine::ControllerButtonEvent{0, button, false});
        frames();
    }

    // The server client of a release build pointed at a local server, its files in `dir`.
    static game::OnlineManager::Options online_options(const GameServerProcess& server,
                                                       const std::filesystem::path& dir, double timeout = 2.0) {
        game::OnlineManager::Options o;
        o.production_http = server.http();
        o.auth = std::string(game::build_settings::SERVER_AUTH);
        o.content_dir = dir;
        o.working_dir = dir;
        o.request_timeout = timeout;
        return o;
    }
    // The services' server client pointed at a local server (options for open_services).
    static void online_at(game::Services::Options& o, const GameServerProcess& server, const std::filesystem::path& dir,
                          double timeout = 2.0) {
        o.online = online_options(server, dir, timeout);
        o.online_enabled = true;
    }

    std::unique_ptr<game::ScreenKit> screen_kit;
    std::optional<TempDir> data;
    engine::Gui* gui = nullptr;
    std::unique_ptr<game::Services> services;
    // What the services keep in the tree themselves.
    std::vector<engine::Node*> services_nodes;
    game::Settings* settings = nullptr;
    game::TooltipManager* tooltips = nullptr;
    game::TooltipLayer* tooltip_layer = nullptr;
    FakeMenuScenes scenes;
    FakeMusic music;
    // The click of the menus' buttons; none: silent.
    game::ButtonFeedback* buttons = nullptr;
};

}  // namespace test_support
