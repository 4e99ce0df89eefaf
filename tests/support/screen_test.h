#pragma once
// A fixture for screens drawn offscreen: the system fonts with their glyph
// pages and an interface theme over them, a scene tree with the focus root,
// the tooltips over the game's pictures, and input sent to the tree as the
// main loop sends it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/media/ui/font_library.h"
#include "engine/media/ui/glyph_atlas.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/theme.h"
#include "game/run/game_manager.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_layer.h"
#include "support/build_paths.h"
#include "support/offscreen_tree.h"

namespace test_support {

class ScreenTest : public OffscreenTree {
protected:
    // A software renderer of the size, drawing the game's whole screen when logical, and a theme at the font size.
    void open_screen(int width, int height, int font_size, bool logical = false) {
        open(width, height);
        if (logical) renderer->set_logical_size(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
        fonts = engine::FontLibrary::open(engine::FontLibrary::system_paths());
        ASSERT_TRUE(fonts);
        game::ScreenKit::add_pixel_font(*fonts, std::filesystem::path(test_support::SOURCE_DIR) / "assets");
        atlas.emplace(*renderer);
        theme = std::make_shared<engine::Theme>();
        theme->fonts = &*fonts;
        theme->atlas = &*atlas;
        theme->font_size = font_size;
    }
    // A fresh tree with the focus root; with a warp, a focus move brings the pointer along as the system does.
    void open_tree(bool warp_pointer = true) {
        tree.emplace();
        gui = tree->root().emplace_child<engine::Gui>(&input);
        if (warp_pointer)
            gui->warp_pointer = [this](engine::Vector2 p) { input.handle(engine::MouseMotionEvent{p.x, p.y}); };
    }
    // Tooltips over the game's content and links, drawn with its pictures at the theme's size.
    void open_tooltips(const game::GameManager& game) {
        game::TooltipManager::Options options;
        options.game = &game;
        options.mouse_is_active = [this] { return input.mouse_is_active(); };
        tooltips.emplace(options);
        tooltips->set_link_targets(game.content().group_tooltip_links());
        tooltip_assets.emplace(*renderer, std::filesystem::path(test_support::SOURCE_DIR) / "assets", &*fonts,
                               theme->font_size);
    }
    // The layer that shows the tooltips, above all that the tree holds so far.
    void add_tooltip_layer() {
        tooltip_layer = tree->root().emplace_child<game::TooltipLayer>(*tooltips, *tooltip_assets, &input);
        tooltip_layer->set_theme(theme);
    }

    // The screens first, then what they draw with; a test may open again afterwards.
    void TearDown() override {
        tree.reset();
        gui = nullptr;
        tooltip_layer = nullptr;
        tooltip_assets.reset();
        tooltips.reset();
        atlas.reset();
        fonts.reset();
        Offscreen::TearDown();
    }

    std::optional<engine::FontLibrary> fonts;
    std::optional<engine::GlyphAtlas> atlas;
    std::shared_ptr<engine::Theme> theme;
    std::optional<game::TooltipManager> tooltips;
    std::optional<game::TooltipAssets> tooltip_assets;
    engine::Gui* gui = nullptr;
    game::TooltipLayer* tooltip_layer = nullptr;
};

}  // namespace test_support
