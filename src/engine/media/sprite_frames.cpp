/*
 * Turns a parsed sprite sheet into named animations that share one texture, and keeps a copy of
 * the sheet's pixels in memory for frame_image(). Loading runs from load() through
 * SpriteSheet::load() to from_sheet(), and a step that fails ends it with an empty result. Lookups
 * go through find(), a linear search by exact name.
 */
#include "engine/media/sprite_frames.h"

#include "engine/core/log.h"

namespace engine {

std::optional<SpriteFrames> SpriteFrames::from_sheet(Renderer& renderer, const SpriteSheet& sheet) {
    auto texture = Texture::from_image(renderer, sheet.image());
    if (!texture) return std::nullopt;
    // Each frame holds this same pointer, so the texture object lives as long as any frame that
    // refers to it, even one copied out of this set.
    auto shared = std::make_shared<const Texture>(std::move(*texture));
    SpriteFrames frames;
    frames._image = std::make_shared<const Image>(sheet.image());
    for (const auto& source : sheet.animations()) {
        Animation animation{source.name, {}, source.fps, source.loop};
        for (const RectI& rect : source.frames) animation.frames.push_back({shared, rect});
        frames._animations.push_back(std::move(animation));
    }
    return frames;
}

std::optional<SpriteFrames> SpriteFrames::load(Renderer& renderer, const std::string& png_path,
                                               const std::string& json_path) {
    auto sheet = SpriteSheet::load(png_path, json_path);
    if (!sheet) return std::nullopt;
    return from_sheet(renderer, *sheet);
}

void SpriteFrames::add_animation(Animation animation) {
    for (auto& existing : _animations) {
        if (existing.name == animation.name) {
            // Replacing in place keeps the animation's position in animation_names().
            existing = std::move(animation);
            return;
        }
    }
    _animations.push_back(std::move(animation));
}

// The pointer leads into _animations, so don't keep it across add_animation(), which may move the
// elements.
const SpriteFrames::Animation* SpriteFrames::find(const std::string& name) const {
    for (const auto& animation : _animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

std::vector<std::string> SpriteFrames::animation_names() const {
    std::vector<std::string> names;
    for (const auto& animation : _animations) names.push_back(animation.name);
    return names;
}

int SpriteFrames::frame_count(const std::string& name) const {
    const Animation* animation = find(name);
    return animation ? static_cast<int>(animation->frames.size()) : 0;
}

Image SpriteFrames::frame_image(const std::string& name, int index) const {
    const Animation* animation = find(name);
    // Only from_sheet() sets _image, so a set built with add_animation() alone gives empty images
    // here.
    if (!animation || index < 0 || index >= static_cast<int>(animation->frames.size()) || !_image) return {};
    return _image->get_region(animation->frames[static_cast<size_t>(index)].region);
}

}  // namespace engine
