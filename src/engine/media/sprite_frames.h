#pragma once
// Named animations of texture frames, shared by every sprite that shows them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/media/sprite_sheet.h"
#include "engine/media/texture.h"

namespace engine {

class Renderer;

class SpriteFrames {
public:
    struct Frame {
        std::shared_ptr<const Texture> texture;
        RectI region;  // part of the texture this frame shows
    };
    struct Animation {
        std::string name;
        std::vector<Frame> frames;
        double fps = SpriteSheet::DEFAULT_FPS;
        bool loop = true;
    };

    // One texture for the whole sheet; empty when the texture cannot be made.
    static std::optional<SpriteFrames> from_sheet(Renderer& renderer, const SpriteSheet& sheet);
    // Loads a sheet PNG with its JSON description (see SpriteSheet::load).
    static std::optional<SpriteFrames> load(Renderer& renderer, const std::string& png_path,
                                            const std::string& json_path = "");

    // Adds (or replaces) an animation.
    void add_animation(Animation animation);
    bool has_animation(const std::string& name) const { return find(name) != nullptr; }
    const Animation* find(const std::string& name) const;
    std::vector<std::string> animation_names() const;
    // Frame count of an animation, 0 when there is no such animation.
    int frame_count(const std::string& name) const;
    // The CPU pixels of a frame (for looking at its used part); empty when unknown.
    Image frame_image(const std::string& name, int index) const;

private:
    std::vector<Animation> _animations;
    std::shared_ptr<const Image> _image;  // the sheet, for frame_image
};

}  // namespace engine
