#pragma once
// The menus drawn offscreen over a run of the game's own content: the screen
// fixture's fonts, tree and tooltips, the run's services as the menu tests
// have them, settings in the run's folder, and the kit the menus draw with.
// Input is a player's: clicks at a control's centre and controller buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/media/input.h"
#include "engine/media/ui/control.h"
#include "game/build_settings.h"
#include "game/menu_logic/menu_context.h"
#include "game/menu_logic/menu_fixture.h"
#include "game/online/online_manager.h"
#include "game/run/settings.h"
#include "game/ui/views/menu_view_kit.h"
#include "support/game_server_process.h"
#include "support/screen_test.h"

namespace test_support {

class MenuScreenTest : public ScreenTest {
protected:
    static constexpr int WIDTH = 960;
    static constexpr int HEIGHT = 540;

    void SetUp() override {
        open_screen(WIDTH, HEIGHT, 24, true);
        menu.emplace(game::BuildFeatures{}, real_content);
        settings.emplace(game::Settings::Dependencies{.files = menu->run.files});
        open_tooltips(menu->game());
        open_tree();
        add_tooltip_layer();
        kit.theme = theme;
        kit.texture = [this](const std::string& path) { return tooltip_assets->texture(path); };
        kit.tooltips = &*tooltips;
        kit.tooltip_assets = &*tooltip_assets;
        kit.tooltip_layer = tooltip_layer;
    }
    void TearDown() override {
        // The tooltips read the run's game: they go before it.
        tree.reset();
        tooltip_assets.reset();
        tooltips.reset();
        settings.reset();
        menu.reset();
        ScreenTest::TearDown();
    }

    game::MenuContext context() {
        game::MenuContext c = menu->context();
        c.settings = &*settings;
        c.tree = &*tree;
        return c;
    }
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

    std::optional<MenuGame> menu;
    std::optional<game::Settings> settings;
    game::MenuViewKit kit;
};

}  // namespace test_support
