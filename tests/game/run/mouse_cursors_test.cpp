/*
 * Checks which picture belongs to a cursor shape and button state, and how the text pixel maps
 * behind the pictures are parsed. The shipped files are read from the assets directory and go
 * through the same parser as the small maps built in memory, which cover the refusals and their
 * messages.
 */
#include "game/run/mouse_cursors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/build_settings.h"

namespace game {
namespace {

// Binary mode keeps line endings as stored. A file that cannot be opened yields an empty string,
// not an error.
std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(MouseCursors, PressingTheLeftButtonSwapsArrowAndHandForTheirPressedLooks) {
    using Shape = MouseCursors::Shape;
    EXPECT_EQ(MouseCursors::picture(Shape::ARROW, false), MouseCursors::ARROW);
    EXPECT_EQ(MouseCursors::picture(Shape::ARROW, true), MouseCursors::ARROW_PRESSED);
    EXPECT_EQ(MouseCursors::picture(Shape::POINTING_HAND, false), MouseCursors::POINTING_HAND);
    EXPECT_EQ(MouseCursors::picture(Shape::POINTING_HAND, true), MouseCursors::POINTING_HAND_PRESSED);
    // The text cursor has no pressed look, so the button state leaves it unchanged.
    EXPECT_EQ(MouseCursors::picture(Shape::IBEAM, true), MouseCursors::IBEAM);
    EXPECT_EQ(MouseCursors::ARROW.hot_x, 6);
    EXPECT_EQ(MouseCursors::ARROW.hot_y, 3);
    EXPECT_EQ(MouseCursors::POINTING_HAND.hot_x, 10);
    EXPECT_EQ(MouseCursors::POINTING_HAND.hot_y, 0);
    EXPECT_EQ(MouseCursors::IBEAM.hot_x, 16);
    EXPECT_EQ(MouseCursors::IBEAM.hot_y, 18);
}

// Every shipped picture reads, and its hot spot lies on the drawing, not beside it.
TEST(MouseCursors, EveryShippedPictureReadsWithItsHotSpotOnTheDrawing) {
    auto assets = std::filesystem::path(build_settings::ASSETS_DIR);
    for (const auto& picture : MouseCursors::ALL) {
        SCOPED_TRACE(picture.file);
        std::string error;
        auto image = MouseCursors::parse_pixel_map(read(assets / picture.file), &error);
        // This must be an ASSERT, since the image is dereferenced below; a failure also ends the
        // loop, skipping the remaining pictures.
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width(), MouseCursors::SIZE);
        EXPECT_EQ(image->height(), MouseCursors::SIZE);
        EXPECT_EQ(image->get_pixel(picture.hot_x, picture.hot_y).a, 255);
    }
}

TEST(MouseCursors, PixelMapsOfTheWrongShapeAreRefused) {
    std::string row(32, '.');
    std::string good;
    // Each row takes 33 characters with its newline, which is why the cases below cut at multiples
    // of 33.
    for (int i = 0; i < 32; ++i) good += row + "\n";
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // The short row keeps 33 * 31 characters, so 31 full rows precede it and the message counts
    // rows from 0.
    const Case cases[] = {
        {"short row", good.substr(0, 33 * 31) + "...\n", "row 31 has 3 pixels"},
        {"missing rows", good.substr(0, 33 * 10), "10 rows"},
        {"extra row", good + row + "\n", "more than 32 rows"},
        {"unknown pixel", "x" + good.substr(1), "unknown pixel 'x'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MouseCursors::parse_pixel_map(c.text, &error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    // The comment line does not count as a row, or the map would have 33 and be refused. A dot
    // becomes a fully transparent pixel.
    auto image = MouseCursors::parse_pixel_map("# comment\n" + good);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_pixel(0, 0).a, 0);
}

}  // namespace
}  // namespace game
