/*
 * Holds what the screens share for drawing: fonts, glyph atlas, theme, and caches of textures and
 * hero sheets. open() is the way in, because it can fail: it gives null when no system fonts open,
 * while the constructor takes fonts that are already there. Pictures load on first request and are
 * shared from then on.
 */
#include "game/run/views/screen_kit.h"

#include <utility>

#include "engine/core/image.h"
#include "engine/core/log.h"

namespace game {

std::unique_ptr<ScreenKit> ScreenKit::open(engine::Renderer& renderer, std::filesystem::path assets_dir,
                                           const engine::Input* input) {
    auto fonts = engine::FontLibrary::open(engine::FontLibrary::system_paths());
    if (!fonts) return nullptr;
    return std::unique_ptr<ScreenKit>(new ScreenKit(renderer, std::move(assets_dir), std::move(*fonts), input));
}

ScreenKit::ScreenKit(engine::Renderer& renderer, std::filesystem::path assets_dir, engine::FontLibrary fonts,
                     const engine::Input* input)
    : _renderer(renderer),
      _assets_dir(std::move(assets_dir)),
      _input(input),
      _fonts(std::move(fonts)),
      _atlas(renderer),
      _theme(std::make_shared<engine::Theme>()) {
    // The theme is shared but points at members of this kit, so whoever keeps the theme must not
    // use it after the kit is gone.
    _theme->fonts = &_fonts;
    _theme->atlas = &_atlas;
    _theme->font_size = FONT_SIZE;
    _theme->outline_size = 2;
    _tooltip_assets = std::make_unique<TooltipAssets>(renderer, _assets_dir, &_fonts, _theme->font_size);
}

std::shared_ptr<const engine::Texture> ScreenKit::texture(const std::string& path) {
    auto found = _textures.find(path);
    if (found != _textures.end()) return found->second;
    std::shared_ptr<const engine::Texture> texture;
    const auto file = _assets_dir / path;
    if (auto image = engine::Image::load_png(file.string())) {
        if (auto made = engine::Texture::from_image(_renderer, *image))
            texture = std::make_shared<const engine::Texture>(std::move(*made));
    } else {
        engine::log::warning("screen", "cannot load {}", file.string());
    }
    // A failure is cached as null, so a missing file is read and logged once and not at every
    // request.
    _textures.emplace(path, texture);
    return texture;
}

std::shared_ptr<const engine::SpriteFrames> ScreenKit::hero_frames(const CharacterData& hero, int level) {
    const std::string& sheet = hero.get_sprite_frames(level);
    // No sheet for this level is a normal answer, not a failed load, so it is neither logged nor
    // cached.
    if (sheet.empty()) return nullptr;
    auto found = _frames.find(sheet);
    if (found != _frames.end()) return found->second;
    std::shared_ptr<const engine::SpriteFrames> frames;
    if (auto loaded = engine::SpriteFrames::load(_renderer, (_assets_dir / sheet).string()))
        frames = std::make_shared<const engine::SpriteFrames>(std::move(*loaded));
    else
        engine::log::warning("screen", "cannot load the hero sheet {}", sheet);
    _frames.emplace(sheet, frames);
    return frames;
}

}  // namespace game
