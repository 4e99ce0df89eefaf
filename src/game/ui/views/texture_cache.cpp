/*
 * Loads textures and sprite sheets on first request and hands out shared pointers to them from
 * then on. Both lookups work alike: an empty path gives null at once, a known path is answered
 * from its map, and another path is loaded and its result stored, failures included.
 */
#include "game/ui/views/texture_cache.h"

#include "engine/core/image.h"
#include "engine/core/log.h"

namespace game {

std::shared_ptr<const engine::Texture> TextureCache::texture(const std::string& path) {
    if (path.empty()) return nullptr;
    // A hit may be a stored null: a path that failed before ends here without a second read or
    // warning.
    if (auto found = _textures.find(path); found != _textures.end()) return found->second;
    std::shared_ptr<const engine::Texture> texture;
    const auto file = _assets_dir / path;
    if (auto image = engine::Image::load_png(file.string())) {
        // Reading the file and making the texture can each fail; both leave the pointer null and
        // share the warning below.
        if (auto made = engine::Texture::from_image(_renderer, *image))
            texture = std::make_shared<const engine::Texture>(std::move(*made));
    }
    if (!texture) engine::log::warning("screen", "cannot load {}", file.string());
    _textures.emplace(path, texture);
    return texture;
}

std::shared_ptr<const engine::SpriteFrames> TextureCache::frames(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto found = _frames.find(path); found != _frames.end()) return found->second;
    std::shared_ptr<const engine::SpriteFrames> frames;
    if (auto loaded = engine::SpriteFrames::load(_renderer, (_assets_dir / path).string()))
        frames = std::make_shared<const engine::SpriteFrames>(std::move(*loaded));
    else
        engine::log::warning("screen", "cannot load the sprite sheet {}", path);
    _frames.emplace(path, frames);
    return frames;
}

}  // namespace game
