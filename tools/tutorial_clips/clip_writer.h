#pragma once
// Frames of the game shrunk to a clip's size, and the clip as one PNG picture
// of its frames stacked top to bottom, coloured from one fixed palette (an
// indexed PNG: small, and the same picture for the same frames).

#include <string>
#include <vector>

#include "engine/core/image.h"

namespace tutorial_clips {

// A frame of the game's whole screen shrunk to the clip's frame size, each pixel the mean
// of the block it stands for, in the palette's colours.
engine::Image shrink(const engine::Image& screen);

// The frames one above the other.
engine::Image stack(const std::vector<engine::Image>& frames);

// Writes the clip as an indexed PNG; false (with a line on standard error) when it cannot.
bool write_clip(const engine::Image& clip, const std::string& path);

// Whether two clips show the same frames: the same size, and nearly every pixel within a few
// levels (the renderer may round a little differently between builds). `why` says what differs.
bool same_clip(const engine::Image& a, const engine::Image& b, std::string& why);

}  // namespace tutorial_clips
