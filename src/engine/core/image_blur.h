#pragma once
// A soft, blurred copy of part of an image, for the backdrops behind
// overlays: cheap enough to make from a whole frame once, and the same on
// every renderer since it is done on the CPU.

#include "engine/core/image.h"

namespace engine {

// `area` of `source` (clamped to it) scaled to `width` x `height` and blurred: averaged
// down by `factor`, box-blurred twice with `radius` (a close stand-in for a Gaussian),
// then scaled up bilinearly. Opaque; empty when the area or the size is.
Image blurred_copy(const Image& source, RectI area, int width, int height, int factor = 4, int radius = 3);

}  // namespace engine
