/*
 * Supplies tooltips with ready pictures and with the widths their layout is estimated from. Whole
 * pictures go through a TextureCache, while hero and gem pictures are made from an image in
 * memory, turned into a texture and kept in _pictures under a prefixed key. The icon width methods
 * start from the same images but make no texture, and keep their numbers in _widths. A failed load
 * is stored as well, as an empty picture or a width of 0, so it is not tried again.
 */
#include "game/ui/views/tooltip_assets.h"

#include "engine/core/log.h"
#include "engine/media/sprite_sheet.h"
#include "engine/media/ui/font.h"

namespace game {

TooltipAssets::TooltipAssets(engine::Renderer& renderer, std::filesystem::path assets_dir,
                             const engine::FontSource* fonts, int font_size, TextureCache* textures)
    : _renderer(renderer), _assets(std::move(assets_dir)), _fonts(fonts), _font_size(font_size), _textures(textures) {
    // Without a cache from the caller one is made and owned here. _textures points at whichever is
    // in use, so the other methods need not tell them apart; a cache passed in must outlive this
    // object.
    if (!_textures) {
        _own_textures = std::make_unique<TextureCache>(renderer, _assets);
        _textures = _own_textures.get();
    }
}

std::shared_ptr<const engine::Texture> TooltipAssets::texture(const std::string& path) {
    return _textures->texture(path);
}

TooltipAssets::Picture TooltipAssets::whole(const std::string& path) {
    auto t = texture(path);
    // A texture that cannot be read gives a null pointer with a size of zero.
    return {t, {}, t ? engine::Vector2(float(t->width()), float(t->height())) : engine::Vector2()};
}

std::optional<engine::Image> TooltipAssets::_frame_image(const CharacterData& hero, int level) const {
    return _load_frame(hero.get_icon(level));
}

// Cuts one animation frame out of its sheet. The sheet is loaded on each call, so the picture and
// width methods look in their maps before they come here.
std::optional<engine::Image> TooltipAssets::_load_frame(const CharacterData::SpriteFrame& frame) const {
    if (frame.frames.empty()) return std::nullopt;
    auto sheet = engine::SpriteSheet::load((_assets / frame.frames).string());
    if (!sheet) return std::nullopt;
    const auto* animation = sheet->find(frame.animation);
    // A negative frame number turns into a huge size_t, so one test rejects it along with numbers
    // past the end: of 4 frames, 0 to 3 pass.
    if (!animation || static_cast<size_t>(frame.frame) >= animation->frames.size()) return std::nullopt;
    return sheet->image().get_region(animation->frames[static_cast<size_t>(frame.frame)]);
}

// Makes a Picture from an image and stores it under `key`. With no image, or when the texture
// cannot be made, the stored Picture is empty and later calls get that one back.
TooltipAssets::Picture TooltipAssets::_cropped(const std::string& key, const std::optional<engine::Image>& image,
                                               bool crop) {
    if (auto it = _pictures.find(key); it != _pictures.end()) return it->second;
    Picture picture;
    if (image) {
        engine::Image shown = *image;
        if (crop) {
            engine::RectI used = image->get_used_rect();
            // An image without used pixels has nothing to crop to and is kept whole.
            if (used.w > 0 && used.h > 0) shown = image->get_region(used);
        }
        if (auto t = engine::Texture::from_image(_renderer, shown)) {
            picture.texture = std::make_shared<engine::Texture>(std::move(*t));
            // The size follows the crop: a 32 by 32 frame with 20 by 28 used pixels gives 20 by
            // 28.
            picture.size = {float(shown.width()), float(shown.height())};
        }
    }
    _pictures[key] = picture;
    return picture;
}

TooltipAssets::Picture TooltipAssets::hero_icon(const CharacterData& hero, int level) {
    const std::string key = "hero:" + std::string(hero.get_type_name()) + ":" + std::to_string(level);
    // _cropped makes the same lookup, but its arguments are evaluated first, and that would load
    // the sheet again on each hit.
    if (auto it = _pictures.find(key); it != _pictures.end()) return it->second;
    return _cropped(key, _frame_image(hero, level), true);
}

TooltipAssets::Picture TooltipAssets::hero_frame(const CharacterData& hero, int level) {
    // The prefix matters: "hero:" and "frame:" hold the same image, one cropped and one whole.
    const std::string key = "frame:" + std::string(hero.get_type_name()) + ":" + std::to_string(level);
    if (auto it = _pictures.find(key); it != _pictures.end()) return it->second;
    return _cropped(key, _frame_image(hero, level), false);
}

TooltipAssets::Picture TooltipAssets::head_icon(const CharacterData& hero, int level) {
    const std::string key = "head:" + std::string(hero.get_type_name()) + ":" + std::to_string(level);
    if (auto it = _pictures.find(key); it != _pictures.end()) return it->second;
    const engine::Image& head =
        hero.get_head_icon(level, CharacterData::HeadIcon::LEFT_SIDE,
                           [this](const CharacterData::SpriteFrame& f) { return _load_frame(f); });
    // A head of zero width counts as no image, so an empty Picture is stored for it.
    return _cropped(key, head.width() > 0 ? std::optional<engine::Image>(head) : std::nullopt, false);
}

TooltipAssets::Picture TooltipAssets::rarity_gem(Rarity::Value rarity) {
    const std::string path(Rarity::ICONS[static_cast<size_t>(rarity)]);
    const std::string key = "gem:" + path;
    if (auto it = _pictures.find(key); it != _pictures.end()) return it->second;
    return _cropped(key, engine::Image::load_png((_assets / path).string()), true);
}

float TooltipAssets::text_width(std::string_view utf8, bool bold) const {
    // With no font source the estimate is 0 for whatever text is given.
    return _fonts ? _fonts->get(bold, _font_size).measure(utf8) : 0.0f;
}

float TooltipAssets::hero_icon_width(const CharacterData& hero, int level) const {
    const std::string key = "hero:" + std::string(hero.get_type_name()) + ":" + std::to_string(level);
    if (auto it = _widths.find(key); it != _widths.end()) return it->second;
    auto image = _frame_image(hero, level);
    // The used width counts twice: 20 used pixels give 40.
    float width = image ? 2.0f * float(image->get_used_rect().w) : 0.0f;
    _widths[key] = width;
    return width;
}

float TooltipAssets::rarity_icon_width(Rarity::Value rarity) const {
    const std::string path(Rarity::ICONS[static_cast<size_t>(rarity)]);
    // The key here is the bare path, while hero widths carry a "hero:" prefix, so both kinds can
    // share the map.
    if (auto it = _widths.find(path); it != _widths.end()) return it->second;
    auto image = engine::Image::load_png((_assets / path).string());
    float width = image ? float(image->get_used_rect().w) : 0.0f;
    _widths[path] = width;
    return width;
}

}  // namespace game
