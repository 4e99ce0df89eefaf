#include "game/ui/views/screen_kit.h"

#include <utility>

namespace game {

std::unique_ptr<ScreenKit> ScreenKit::open(engine::Renderer& renderer, std::filesystem::path assets_dir,
                                           const engine::Input* input) {
    auto fonts = engine::FontLibrary::open(engine::FontLibrary::system_paths());
    if (!fonts) return nullptr;
    add_pixel_font(*fonts, assets_dir);
    return std::unique_ptr<ScreenKit>(new ScreenKit(renderer, std::move(assets_dir), std::move(*fonts), input));
}

ScreenKit::ScreenKit(engine::Renderer& renderer, std::filesystem::path assets_dir, engine::FontLibrary fonts,
                     const engine::Input* input)
    : _renderer(renderer),
      _assets_dir(std::move(assets_dir)),
      _input(input),
      _textures(renderer, _assets_dir),
      _fonts(std::move(fonts)),
      _atlas(renderer),
      _theme(std::make_shared<engine::Theme>()) {
    _theme->fonts = &_fonts;
    _theme->atlas = &_atlas;
    _theme->font_size = FONT_SIZE;
    _theme->outline_size = 2;
    _tooltip_assets = std::make_unique<TooltipAssets>(renderer, _assets_dir, &_fonts, _theme->font_size, &_textures);
}

void ScreenKit::add_pixel_font(engine::FontLibrary& fonts, const std::filesystem::path& assets_dir) {
    // The screens are laid out at 1920 by 1080 and shown at 1280 by 720 as well, as the sprites
    // are drawn at multiples of 3: so is the font, and its pixels stay whole in both.
    if (auto pixel = engine::PixelFontFace::load((assets_dir / "fonts" / "pixel_font").string()))
        fonts.set_display_face(std::move(*pixel), PIXEL_FONT_STEP);
}

std::shared_ptr<const engine::SpriteFrames> ScreenKit::hero_frames(const CharacterData& hero, int level) {
    return _textures.frames(hero.get_sprite_frames(level));
}

}  // namespace game
