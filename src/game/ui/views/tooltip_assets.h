#pragma once
// The pictures and fonts of tooltips: textures by asset path (kept once
// loaded), hero icons (the first idle frame of a level, cropped to its used
// pixels), rarity gems cropped alike, and the text widths of the estimate.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/image.h"
#include "engine/media/renderer.h"
#include "engine/media/texture.h"
#include "engine/media/ui/theme.h"
#include "game/ui/tooltip_markup.h"
#include "game/ui/views/texture_cache.h"

namespace game {

class TooltipAssets : public TooltipMeasure {
public:
    struct Picture {
        std::shared_ptr<const engine::Texture> texture;
        engine::RectI region;  // empty: all of it
        engine::Vector2 size;  // of the region
    };

    // `textures` (may be null: its own) is the cache its pictures are read through.
    TooltipAssets(engine::Renderer& renderer, std::filesystem::path assets_dir, const engine::FontSource* fonts,
                  int font_size, TextureCache* textures = nullptr);

    // Null (logged once) when the file cannot be read.
    std::shared_ptr<const engine::Texture> texture(const std::string& path);
    Picture whole(const std::string& path);
    // The used pixels of a hero's first idle frame at a level.
    Picture hero_icon(const CharacterData& hero, int level);
    // The whole first idle frame (32 by 32) of a hero at a level.
    Picture hero_frame(const CharacterData& hero, int level);
    // The small head of a hero at a level, outlined in the left side's colour.
    Picture head_icon(const CharacterData& hero, int level);
    // The used pixels of a rarity's gem.
    Picture rarity_gem(Rarity::Value rarity);
    int font_size() const { return _font_size; }
    const engine::FontSource* fonts() const { return _fonts; }

    float text_width(std::string_view utf8, bool bold) const override;
    float hero_icon_width(const CharacterData& hero, int level) const override;
    float rarity_icon_width(Rarity::Value rarity) const override;

private:
    std::optional<engine::Image> _frame_image(const CharacterData& hero, int level) const;
    std::optional<engine::Image> _load_frame(const CharacterData::SpriteFrame& frame) const;
    Picture _cropped(const std::string& key, const std::optional<engine::Image>& image, bool crop);

    engine::Renderer& _renderer;
    std::filesystem::path _assets;
    const engine::FontSource* _fonts;
    int _font_size;
    std::unique_ptr<TextureCache> _own_textures;
    TextureCache* _textures;
    std::map<std::string, Picture, std::less<>> _pictures;
    mutable std::map<std::string, float, std::less<>> _widths;  // of cropped pictures
};

}  // namespace game
