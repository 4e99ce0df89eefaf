/*
 * Turns a rectangle of an image into a small, opaque, blurred one. blurred_copy averages the
 * rectangle down into a Plane, sends that through box_pass along rows and then columns, twice, and
 * rounds the result to bytes. The work stays in floats until that last step, so the passes add no
 * rounding to whole numbers in between.
 */
#include "engine/core/image_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Three channels as reals, row by row.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<std::array<float, 3>> pixels;
    std::array<float, 3>& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// One pass of a running-sum box blur along rows (or columns), edges repeated.
void box_pass(Plane& plane, int radius, bool rows) {
    const int length = rows ? plane.width : plane.height;
    const int lines = rows ? plane.height : plane.width;
    // Results wait here until the line is finished, because the window still reads unblurred
    // pixels behind the one being computed.
    std::vector<std::array<float, 3>> line(length);
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto get = [&](int i) -> std::array<float, 3>& {
            i = std::clamp(i, 0, length - 1);
            return rows ? plane.at(i, l) : plane.at(l, i);
        };
        std::array<float, 3> sum{};
        // The first window is centred on pixel 0: with radius 3 it covers -3 to 3, so pixel 0
        // counts four times.
        for (int i = -radius; i <= radius; ++i) {
            for (int c = 0; c < 3; ++c) sum[c] += get(i)[c];
        }
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 3; ++c) line[i][c] = sum[c] * scale;
            // Slides the window from i to i + 1, so the cost of a step does not grow with the
            // radius.
            for (int c = 0; c < 3; ++c) sum[c] += get(i + radius + 1)[c] - get(i - radius)[c];
        }
        for (int i = 0; i < length; ++i) get(i) = line[i];
    }
}

}  // namespace

Image blurred_copy(const Image& source, RectI area, int width, int height, int radius) {
    const int x0 = std::clamp(area.x, 0, source.width());
    const int y0 = std::clamp(area.y, 0, source.height());
    const int x1 = std::clamp(area.x + area.w, 0, source.width());
    const int y1 = std::clamp(area.y + area.h, 0, source.height());
    if (x1 <= x0 || y1 <= y0 || width <= 0 || height <= 0) return {};
    Plane small;
    small.width = width;
    small.height = height;
    small.pixels.resize(static_cast<size_t>(width) * height);
    const std::vector<uint8_t>& data = source.data();
    // Each small pixel is the mean of the source pixels it covers.
    for (int y = 0; y < height; ++y) {
        const int sy0 = y0 + (y1 - y0) * y / height;
        // At least one row is taken even when enlarging: 2 source rows into 4 give row 0 the range
        // 0 to 0, which becomes 0 to 1 and keeps n above zero.
        const int sy1 = std::max(sy0 + 1, y0 + (y1 - y0) * (y + 1) / height);
        for (int x = 0; x < width; ++x) {
            const int sx0 = x0 + (x1 - x0) * x / width;
            const int sx1 = std::max(sx0 + 1, x0 + (x1 - x0) * (x + 1) / width);
            std::array<float, 3> sum{};
            for (int sy = sy0; sy < sy1; ++sy) {
                const uint8_t* p = &data[(static_cast<size_t>(sy) * source.width() + sx0) * 4];
                for (int sx = sx0; sx < sx1; ++sx, p += 4) {
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            }
            const float n = static_cast<float>((sy1 - sy0) * (sx1 - sx0));
            for (int c = 0; c < 3; ++c) small.at(x, y)[c] = sum[c] / n;
        }
    }
    if (radius > 0) {
        for (int pass = 0; pass < 2; ++pass) {
            box_pass(small, radius, true);
            box_pass(small, radius, false);
        }
    }
    Image out(width, height);
    uint8_t* p = out.data().data();
    for (const std::array<float, 3>& pixel : small.pixels) {
        // Running sums can drift a little past the range in floats, and the cast would then give a
        // wrong byte.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::clamp(std::lround(pixel[c]), 0L, 255L));
        p[3] = 255;
        p += 4;
    }
    return out;
}

}  // namespace engine
