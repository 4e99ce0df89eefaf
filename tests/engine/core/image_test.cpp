#include "engine/core/image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

TEST(Image, UsedRectCoversEveryVisiblePixel) {
    engine::Image img(8, 6);
    EXPECT_TRUE(img.get_used_rect().empty());
    img.set_pixel(2, 1, {255, 0, 0, 1});
    img.set_pixel(5, 4, {0, 255, 0, 255});
    EXPECT_EQ(img.get_used_rect(), (engine::RectI{2, 1, 4, 4}));
    img.set_pixel(7, 5, {0, 0, 0, 0});  // transparent pixels do not count
    EXPECT_EQ(img.get_used_rect(), (engine::RectI{2, 1, 4, 4}));
}

TEST(Image, PngRoundTripKeepsEveryByte) {
    engine::Image img(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            img.set_pixel(x, y, {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 80), 7,
                                 static_cast<uint8_t>(x * 60)});
    test_support::TempDir temp;
    auto path = (temp / "image.png").string();
    ASSERT_TRUE(img.save_png(path));
    auto back = engine::Image::load_png(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, img);
}

TEST(Image, BrokenPngGivesNoneWithAMessage) {
    engine::log::Capture capture;
    EXPECT_FALSE(engine::Image::decode_png({1, 2, 3, 4}).has_value());
    EXPECT_FALSE(engine::Image::load_png("/nonexistent/dir/x.png").has_value());
    EXPECT_GE(capture.count(engine::log::Level::WARNING), 2u);
}

TEST(Image, RegionOutsideStaysTransparentAndBlendMixes) {
    engine::Image img(2, 2, {10, 20, 30, 255});
    auto region = img.get_region({1, 1, 2, 2});
    EXPECT_EQ(region.get_pixel(0, 0), (engine::Color8{10, 20, 30, 255}));
    EXPECT_EQ(region.get_pixel(1, 1), (engine::Color8{}));

    engine::Image top(1, 1, {255, 255, 255, 128});
    img.blend(top, 0, 0);
    auto mixed = img.get_pixel(0, 0);
    EXPECT_EQ(mixed.a, 255);
    EXPECT_NEAR(mixed.r, (255 * 128 + 10 * 127) / 255, 1);
}

}  // namespace
