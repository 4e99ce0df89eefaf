/*
 * Checks Image on small pictures built in memory: the visible area, PNG and JPEG coding, scaling,
 * cutting and blending. Broken input has to give an empty result and a warning, which log::Capture
 * counts. JPEG input is made by flat_jpeg, which calls the library directly.
 */
#include "engine/core/image.h"

#include <gtest/gtest.h>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <cstdio>

#include <filesystem>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

TEST(Image, UsedRectCoversEveryVisiblePixel) {
    engine::Image img(8, 6);
    // A new image is fully transparent, so it has no used area.
    EXPECT_TRUE(img.get_used_rect().empty());
    img.set_pixel(2, 1, {255, 0, 0, 1});
    img.set_pixel(5, 4, {0, 255, 0, 255});
    // Alpha 1 already counts as visible. Columns 2 to 5 and rows 1 to 4 give a width and height of
    // 4.
    EXPECT_EQ(img.get_used_rect(), (engine::RectI{2, 1, 4, 4}));
    img.set_pixel(7, 5, {0, 0, 0, 0});  // transparent pixels do not count
    EXPECT_EQ(img.get_used_rect(), (engine::RectI{2, 1, 4, 4}));
}

TEST(Image, PngRoundTripKeepsEveryByte) {
    // Column 0 has alpha 0 but still carries colour, so the round trip must also keep the colour
    // of invisible pixels.
    engine::Image img(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            img.set_pixel(
                x, y, {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 80), 7, static_cast<uint8_t>(x * 60)});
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

// A JPEG of one flat colour, written with the library the decoder uses.
std::vector<uint8_t> flat_jpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error handler must be in place before the compressor is created, since creating it can
    // already report an error.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the memory itself and leaves it to the
    // caller to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first, and the quality after
    // them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), {r, g, b});
    // jpeg_write_scanlines moves next_scanline forward, which ends the loop. The same row is sent
    // every time.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Buffer and size hold their final values only after this call. The bytes are copied out
    // before the buffer is freed.
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

TEST(Image, JpegPicturesDecodeOpaqueAndBrokenOnesGiveNone) {
    auto image = engine::Image::decode_jpeg(flat_jpeg(20, 12, 200, 40, 90));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 20);
    EXPECT_EQ(image->height(), 12);
    const engine::Color8 c = image->get_pixel(7, 5);
    // JPEG is lossy, so the colour may be off by a little.
    EXPECT_NEAR(c.r, 200, 3);
    EXPECT_NEAR(c.g, 40, 3);
    EXPECT_NEAR(c.b, 90, 3);
    EXPECT_EQ(c.a, 255);
    engine::log::Capture capture;
    EXPECT_FALSE(engine::Image::decode_jpeg({1, 2, 3, 4}).has_value());
    EXPECT_FALSE(engine::Image::decode_jpeg({}).has_value());
    // A valid PNG, so the data is sound but of the wrong format.
    EXPECT_FALSE(engine::Image::decode_jpeg(*engine::Image(4, 4).encode_png()).has_value());
    EXPECT_GE(capture.count(engine::log::Level::WARNING), 3u);
}

TEST(Image, LanczosScalingKeepsFlatColoursAndDoesNotDarkenTransparentEdges) {
    engine::Image flat(128, 128, {30, 140, 220, 255});
    const engine::Image small = flat.resized_lanczos(64, 64);
    ASSERT_EQ(small.width(), 64);
    ASSERT_EQ(small.height(), 64);
    // Samples along a diagonal. The match is exact, so the filter must not change the brightness
    // of a flat area.
    for (int i = 0; i < 64; i += 9) EXPECT_EQ(small.get_pixel(i, 63 - i), (engine::Color8{30, 140, 220, 255}));
    // Opaque red on the left, fully transparent (black) on the right.
    engine::Image half(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x) half.set_pixel(x, y, {255, 0, 0, 255});
    const engine::Image scaled = half.resized_lanczos(64, 64);
    // The border at column 64 lands at column 32 after halving, so this pixel mixes both sides.
    // Colours have to be weighted by alpha, or the transparent black would pull the red down.
    const engine::Color8 edge = scaled.get_pixel(32, 10);
    EXPECT_GT(edge.a, 0);
    EXPECT_LT(edge.a, 255);
    EXPECT_GE(edge.r, 250);  // red stays red where it fades out
    EXPECT_EQ(scaled.get_pixel(5, 5), (engine::Color8{255, 0, 0, 255}));
    EXPECT_EQ(scaled.get_pixel(60, 5).a, 0);
}

TEST(Image, RegionOutsideStaysTransparentAndBlendMixes) {
    engine::Image img(2, 2, {10, 20, 30, 255});
    auto region = img.get_region({1, 1, 2, 2});
    // Only source pixel (1, 1) lies inside the region and it becomes (0, 0). Region pixel (1, 1)
    // would be source (2, 2), outside the image.
    EXPECT_EQ(region.get_pixel(0, 0), (engine::Color8{10, 20, 30, 255}));
    EXPECT_EQ(region.get_pixel(1, 1), (engine::Color8{}));

    engine::Image top(1, 1, {255, 255, 255, 128});
    img.blend(top, 0, 0);
    auto mixed = img.get_pixel(0, 0);
    EXPECT_EQ(mixed.a, 255);
    // (255 * 128 + 10 * 127) / 255 is 132 in whole numbers; the tolerance allows for other
    // rounding.
    EXPECT_NEAR(mixed.r, (255 * 128 + 10 * 127) / 255, 1);
}

}  // namespace
