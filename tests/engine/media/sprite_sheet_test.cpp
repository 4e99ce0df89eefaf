/*
 * Checks how a SpriteSheet reads its JSON description and cuts an image into named animations.
 * Most tests parse a string against the same small grid image; the last one writes both files to a
 * temporary directory and loads them from there. Frames given as cell numbers or as pixel
 * rectangles both end up as rectangles on the image. A bad description gives no sheet and logs a
 * message, which the tests read through a log capture.
 */
#include "engine/media/sprite_sheet.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// A 3 by 2 grid of 4x4 cells, each cell filled with its own grey level.
Image grid_image() {
    Image image(12, 8);
    for (int cell = 0; cell < 6; ++cell) {
        // Levels run from 0 to 200 in steps of 40, so they fit in a byte.
        uint8_t v = static_cast<uint8_t>(cell * 40);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) image.set_pixel(cell % 3 * 4 + x, cell / 3 * 4 + y, {v, v, v, 255});
    }
    return image;
}

TEST(SpriteSheet, CellIndicesAndRectanglesBecomeFrames) {
    auto sheet = SpriteSheet::parse(R"({
        "frame_width": 4, "frame_height": 4,
        "animations": {
            "walk": {"frames": [4, 0, 5], "fps": 8, "loop": false},
            "idle": {"frames": [{"x": 2, "y": 1, "w": 3, "h": 2}]}
        }})",
                                    grid_image(), "hero.json");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->animations().size(), 2u);
    // Order of the description, not of the names.
    EXPECT_EQ(sheet->animations()[0].name, "walk");
    const auto* walk = sheet->find("walk");
    ASSERT_TRUE(walk);
    // Cells are counted row by row: 4 is column 1, row 1, so (4, 4), and 5 is column 2, row 1, so
    // (8, 4). The order of the list is kept.
    EXPECT_EQ(walk->frames, (std::vector<RectI>{{4, 4, 4, 4}, {0, 0, 4, 4}, {8, 4, 4, 4}}));
    EXPECT_DOUBLE_EQ(walk->fps, 8);
    EXPECT_FALSE(walk->loop);
    const auto* idle = sheet->find("idle");
    ASSERT_TRUE(idle);
    // A rectangle is taken in pixels as it stands and need not match the grid.
    EXPECT_EQ(idle->frames, (std::vector<RectI>{{2, 1, 3, 2}}));
    // Neither fps nor loop is given for this one, so both take their defaults.
    EXPECT_DOUBLE_EQ(idle->fps, SpriteSheet::DEFAULT_FPS);
    EXPECT_TRUE(idle->loop);
    // An unknown name gives null, so callers have to check before using the result.
    EXPECT_EQ(sheet->find("run"), nullptr);
}

TEST(SpriteSheet, AnimationsMayBeAListWithNames) {
    // In this form the name is a field of the entry instead of its key, which is why a name can
    // appear twice and has to be refused below.
    auto sheet = SpriteSheet::parse(
        R"({"frame_width": 4, "frame_height": 4, "animations": [{"name": "idle", "frames": [1, 2], "fps": 2}]})",
        grid_image(), "hero.json");
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->find("idle"));
    EXPECT_EQ(sheet->find("idle")->frames.size(), 2u);
}

TEST(SpriteSheet, BadDescriptionsAreRefusedNamingFileAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Several cases sit just past a limit: frame 6 where the cells are 0 to 5, and a rectangle
    // ending at x = 14 on an image 12 wide. A frame number without a cell size is refused as well,
    // since it cannot be turned into a place.
    const Case cases[] = {
        {"[1]", "hero.json: not a JSON object"},
        {R"({"frame_width": 4, "frame_height": 4})", "hero.json: animations:"},
        {R"({"frame_width": 4, "frame_height": 4, "animations": {"idle": {"frames": [6]}}})",
         "hero.json: animations.idle.frames[0]: frame 6 is outside the sheet's 6 cells"},
        {R"({"animations": {"idle": {"frames": [0]}}})", "animations.idle.frames[0]: a frame index needs"},
        {R"({"animations": {"idle": {"frames": [{"x": 10, "y": 0, "w": 4, "h": 4}]}}})",
         "animations.idle.frames[0]: rectangle is empty or outside the image"},
        {R"({"frame_width": 4, "frame_height": 4, "animations": {"idle": {"frames": []}}})",
         "animations.idle.frames: expected a non-empty array"},
        {R"({"frame_width": 4, "frame_height": 4, "animations": {"idle": {"frames": [0], "fps": "fast"}}})",
         "animations.idle.fps"},
        {R"({"frame_width": 0, "frame_height": 4, "animations": {}})", "cell size must be positive"},
        {R"({"frame_width": 4, "frame_height": 4, "animations": [{"name": "a", "frames": [0]}, {"name": "a", "frames": [1]}]})",
         "animation \"a\" appears twice"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message logged by an earlier one cannot make this one
        // pass.
        log::Capture capture;
        EXPECT_FALSE(SpriteSheet::parse(c.json, grid_image(), "hero.json")) << c.json;
        // Looks for a part of the message, so the table need not repeat the full wording.
        EXPECT_TRUE(capture.contains(c.message)) << c.json;
    }
}

TEST(SpriteSheet, LoadReadsThePngAndTheDescriptionBesideIt) {
    std::string dir = ::testing::TempDir();
    // The description is looked up under the image's name with json as its extension, so both
    // files share the name sheet.
    ASSERT_TRUE(grid_image().save_png(dir + "/sheet.png"));
    {
        std::FILE* f = std::fopen((dir + "/sheet.json").c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(R"({"frame_width": 4, "frame_height": 4, "animations": {"idle": {"frames": [3]}}})", f);
        // Closing writes out the buffered text; the load below could otherwise find an empty file.
        std::fclose(f);
    }
    auto sheet = SpriteSheet::load(dir + "/sheet.png");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->image().width(), 12);
    // Cell 3 is the first of the second row: x = 0, y = 4.
    EXPECT_EQ(sheet->find("idle")->frames[0], (RectI{0, 4, 4, 4}));

    log::Capture capture;
    EXPECT_FALSE(SpriteSheet::load(dir + "/missing.png"));
    // With both files absent, the message has to name the description, not just the image that was
    // asked for.
    EXPECT_TRUE(capture.contains("missing.json: cannot read"));
}

}  // namespace
}  // namespace engine
