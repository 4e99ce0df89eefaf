#pragma once
// A soft, blurred copy of part of an image, for the backdrops behind
// overlays: cheap enough to make from a whole frame once, and the same on
// every renderer since it is done on the CPU. A blur holds no detail, so the
// copy is small and drawn scaled up with linear filtering.

#include "engine/core/image.h"

namespace engine {

// `area` of `source` (clamped to it) averaged down to `width` x `height`, then box-blurred
// twice with `radius` pixels of that size (a close stand-in for a Gaussian). Opaque; empty
// when the area or the size is.
Image blurred_copy(const Image& source, RectI area, int width, int height, int radius = 3);

}  // namespace engine
