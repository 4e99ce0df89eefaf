// The blurred copy behind overlays: its area, its size, and nothing outside.
#include "engine/core/image_blur.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BlurredCopy, TakesOnlyItsAreaAtTheAskedSizeOpaque) {
    Image source(40, 20, {255, 0, 0, 255});
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x) source.set_pixel(x, y, {0, 0, 255, 128});
    }
    const Image right = blurred_copy(source, {20, 0, 20, 20}, 60, 30);
    ASSERT_EQ(right.width(), 60);
    ASSERT_EQ(right.height(), 30);
    for (int y = 0; y < 30; y += 7) {
        for (int x = 0; x < 60; x += 7) EXPECT_EQ(right.get_pixel(x, y), (Color8{0, 0, 255, 255})) << x << "," << y;
    }
    // An area reaching out of the source is cut to it; one wholly outside gives nothing.
    EXPECT_EQ(blurred_copy(source, {-10, -10, 30, 30}, 8, 8).get_pixel(0, 0), (Color8{255, 0, 0, 255}));
    EXPECT_TRUE(blurred_copy(source, {50, 0, 10, 10}, 8, 8).empty());
    EXPECT_TRUE(blurred_copy(source, {0, 0, 10, 10}, 0, 8).empty());
}

}  // namespace
}  // namespace engine
