#pragma once
// The scene of each tutorial's clip: the shipped game started offscreen on a
// manual clock over a fresh data folder, played by scripted mouse input
// through the real main loop, with frames kept at the moments that show what
// the tutorial teaches.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/image.h"

namespace tutorial_clips {

struct ClipScript {
    std::string name;  // the tutorial record's name: the clip is <name>.png
    // Where the game's folders are, and the frames the scene keeps.
    std::function<std::vector<engine::Image>(const std::filesystem::path& source, const std::filesystem::path& data)>
        play;
};

// One per tutorial record, in name order.
const std::vector<ClipScript>& clip_scripts();

}  // namespace tutorial_clips
