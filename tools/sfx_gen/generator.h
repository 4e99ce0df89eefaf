#pragma once
// Renders every recipe and writes the files: assets/sounds/<group>/<name>.wav
// for effects, assets/music/<name>.wav for songs.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/wave.h"

namespace sfx {

struct Rendered {
    std::string path;  // below the output root, e.g. "sounds/shop/grab.wav"
    bool loop = false;
    engine::Wave wave;
};

class Generator {
public:
    // Reads sounds.json and music.json from the recipe folder and renders them all;
    // none, with the reader's message, when a recipe is bad.
    static std::optional<std::vector<Rendered>> render_all(const std::string& recipe_dir);
    // Writes the rendered files below `out_root`, making folders as needed.
    static bool write_all(const std::vector<Rendered>& files, const std::string& out_root);
};

}  // namespace sfx
