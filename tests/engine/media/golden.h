#pragma once
// Compares a rendered frame with a small golden PNG under tests/fixtures/frames/.
// Tolerant: a channel may differ by a few levels, and a few pixels (edges of
// rotated shapes, where rasterisers round differently) may differ more.
// NINEFOLD_WRITE_GOLDENS=1 writes the frame as the new golden instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/image.h"
#include "support/build_paths.h"

namespace engine::testing {

struct GoldenTolerance {
    int channel = 8;           // largest difference of a channel that counts as equal
    double mismatched = 0.01;  // share of pixels allowed to differ more
};

inline ::testing::AssertionResult matches_golden(const Image& frame, const std::string& name,
                                                 GoldenTolerance tolerance = {}) {
    std::string path = std::string(test_support::FIXTURES_DIR) + "/frames/" + name + ".png";
    const char* write = std::getenv("NINEFOLD_WRITE_GOLDENS");
    if (write && std::string(write) == "1") {
        if (!frame.save_png(path)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    auto golden = Image::load_png(path);
    if (!golden)
        return ::testing::AssertionFailure() << "no golden " << path << " (NINEFOLD_WRITE_GOLDENS=1 writes it)";
    if (golden->width() != frame.width() || golden->height() != frame.height()) {
        return ::testing::AssertionFailure() << name << ": frame is " << frame.width() << "x" << frame.height()
                                             << ", golden " << golden->width() << "x" << golden->height();
    }
    int bad = 0;
    int first_x = -1;
    int first_y = -1;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            Color8 a = frame.get_pixel(x, y);
            Color8 b = golden->get_pixel(x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (d > tolerance.channel) {
                if (bad++ == 0) {
                    first_x = x;
                    first_y = y;
                }
            }
        }
    }
    double share = static_cast<double>(bad) / (frame.width() * frame.height());
    if (share > tolerance.mismatched) {
        std::string actual = ::testing::TempDir() + "/" + name + ".actual.png";
        frame.save_png(actual);
        return ::testing::AssertionFailure() << name << ": " << bad << " pixels differ (first at " << first_x << ","
                                             << first_y << "); frame saved as " << actual;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
