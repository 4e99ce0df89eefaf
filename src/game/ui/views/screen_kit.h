#pragma once
// What every screen draws with, made once for the window: the renderer, the
// game's pictures (textures and hero sheets, kept once loaded), the fonts and
// their glyph pages, the interface theme, the tooltips' pictures, and the
// input state for the pointer.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/media/input.h"
#include "engine/media/renderer.h"
#include "engine/media/sprite_frames.h"
#include "engine/media/texture.h"
#include "engine/media/ui/font_library.h"
#include "engine/media/ui/glyph_atlas.h"
#include "engine/media/ui/theme.h"
#include "game/data/character_data.h"
#include "game/ui/views/texture_cache.h"
#include "game/ui/views/tooltip_assets.h"

namespace game {

class ScreenKit {
public:
    static constexpr int FONT_SIZE = 24;
    // The pixel font's scales, from twice its size on (BitmapFont::scale_for).
    static constexpr int PIXEL_FONT_STEP = 3;

    // Null (logged) when the fonts cannot be opened.
    static std::unique_ptr<ScreenKit> open(engine::Renderer& renderer, std::filesystem::path assets_dir,
                                           const engine::Input* input);

    // Numbers and titles in the game's pixel font from assets/fonts; without it (logged) they
    // take the bold face.
    static void add_pixel_font(engine::FontLibrary& fonts, const std::filesystem::path& assets_dir);

    engine::Renderer& renderer() { return _renderer; }
    const std::filesystem::path& assets_dir() const { return _assets_dir; }
    const std::shared_ptr<engine::Theme>& theme() const { return _theme; }
    TooltipAssets& tooltip_assets() { return *_tooltip_assets; }
    // The pointer's state; may be null (the screens then follow the events they see).
    const engine::Input* input() const { return _input; }

    // The one cache of the game's pictures, which the tooltips' pictures share.
    TextureCache& textures() { return _textures; }
    // A picture by its path under assets/; null (logged once) when it cannot be read.
    std::shared_ptr<const engine::Texture> texture(const std::string& path) { return _textures.texture(path); }
    // A hero's sheet at a level; null when it has none or it cannot be read.
    std::shared_ptr<const engine::SpriteFrames> hero_frames(const CharacterData& hero, int level);

private:
    ScreenKit(engine::Renderer& renderer, std::filesystem::path assets_dir, engine::FontLibrary fonts,
              const engine::Input* input);

    engine::Renderer& _renderer;
    std::filesystem::path _assets_dir;
    const engine::Input* _input;
    TextureCache _textures;
    engine::FontLibrary _fonts;
    engine::GlyphAtlas _atlas;
    std::shared_ptr<engine::Theme> _theme;
    std::unique_ptr<TooltipAssets> _tooltip_assets;
};

}  // namespace game
