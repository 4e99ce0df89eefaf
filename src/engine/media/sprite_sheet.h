#pragma once
// A sprite sheet on the CPU: one PNG of frames plus a JSON description of its
// named animations. Parsing and validation need no renderer.
//
// The description:
//   {
//     "frame_width": 32, "frame_height": 32,        // grid cell, for frames given by index
//     "animations": {
//       "idle": {"frames": [0, 1, 2, 1], "fps": 6, "loop": true},
//       "hit":  {"frames": [{"x": 0, "y": 32, "w": 32, "h": 32}], "fps": 10, "loop": false}
//     }
//   }
// A frame is a cell index (row by row from the top left) or a rectangle in pixels.
// "animations" may also be an array of objects that carry a "name". "fps"
// defaults to 5 and "loop" to true.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/image.h"

namespace engine {

class SpriteSheet {
public:
    struct Animation {
        std::string name;
        std::vector<RectI> frames;
        double fps = 5.0;
        bool loop = true;
    };

    static constexpr double DEFAULT_FPS = 5.0;

    // Empty on a malformed description or a frame outside the image; the
    // message names `source` (a file name) and the field.
    static std::optional<SpriteSheet> parse(const std::string& json_text, Image image, const std::string& source);
    // Reads `png_path` and the description beside it (same name, .json), or `json_path` when given.
    static std::optional<SpriteSheet> load(const std::string& png_path, const std::string& json_path = "");

    const Image& image() const { return _image; }
    // In the order of the description.
    const std::vector<Animation>& animations() const { return _animations; }
    const Animation* find(const std::string& name) const;

private:
    Image _image;
    std::vector<Animation> _animations;
};

}  // namespace engine
