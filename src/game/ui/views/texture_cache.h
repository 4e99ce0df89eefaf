#pragma once
// The game's pictures on one renderer, each read once: textures by their path
// under assets/ and hero sprite sheets by theirs. The screen kit holds the one
// the screens share; a picture that cannot be read is logged once and stays
// null.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/media/renderer.h"
#include "engine/media/sprite_frames.h"
#include "engine/media/texture.h"

namespace game {

class TextureCache {
public:
    TextureCache(engine::Renderer& renderer, std::filesystem::path assets_dir)
        : _renderer(renderer), _assets_dir(std::move(assets_dir)) {}

    engine::Renderer& renderer() const { return _renderer; }
    const std::filesystem::path& assets_dir() const { return _assets_dir; }

    // A picture by its path under assets/; null for an empty path or one that cannot be read.
    std::shared_ptr<const engine::Texture> texture(const std::string& path);
    // A sprite sheet with its animations by its path under assets/; null when it cannot be read.
    std::shared_ptr<const engine::SpriteFrames> frames(const std::string& path);

private:
    engine::Renderer& _renderer;
    std::filesystem::path _assets_dir;
    std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> _textures;
    std::map<std::string, std::shared_ptr<const engine::SpriteFrames>, std::less<>> _frames;
};

}  // namespace game
