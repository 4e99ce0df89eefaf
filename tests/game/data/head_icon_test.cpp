/*
 * Checks how a 12 x 12 head icon is cut from a hero sprite and how the result is stored. The
 * expected pixels are spelled out by hand, so they don't depend on the cropping code. The first
 * tests build icons directly; the later ones go through get_head_icon() with a loader that counts
 * its calls, which shows whether an icon was built anew or reused.
 */
#include <gtest/gtest.h>

#include "game/data/character_data.h"
#include "support/build_paths.h"

namespace game {
namespace {

// tests/fixtures/sprites/head_icon_hero.png, 32 x 32: a red head at columns 12-17, rows 10-13, a blue
// body at columns 10-19, rows 14-25, and one faint pixel (alpha 100) at (20, 10) that widens the used
// rectangle but is not part of the head. The head's centre is 12 + round(2.5) = 15, so the crop covers
// columns 10-19 and rows 9-18 and lands at (1, 1) of the 12 x 12 icon.
engine::Image load_fixture() {
    // An unreadable fixture is recorded as a failure, and the caller then goes on with an empty
    // image.
    auto image = engine::Image::load_png(std::string(test_support::FIXTURES_DIR) + "/sprites/head_icon_hero.png");
    EXPECT_TRUE(image.has_value());
    return image.value_or(engine::Image());
}

// A sprite pixel (x, y) lands at (x - 9, y - 8). Head columns 12-17 become 3-8 and rows 10-13
// become 2-5; the body starts at row 14 - 8 = 6 and is cut at row 10, the last row of the crop.
engine::Image expected_base() {
    engine::Image e(12, 12);
    for (int y = 2; y <= 5; ++y)
        for (int x = 3; x <= 8; ++x) e.set_pixel(x, y, {200, 40, 40, 255});
    for (int y = 6; y <= 10; ++y)
        for (int x = 1; x <= 10; ++x) e.set_pixel(x, y, {40, 40, 200, 255});
    return e;
}

// Outline pixels are transparent ones that share an edge with the figure. Diagonal contact is not
// enough: (2, 1) touches the head only at a corner and stays clear.
bool is_outline(int x, int y) {
    if (y == 1 && x >= 3 && x <= 8) return true;                // above the head
    if ((x == 2 || x == 9) && y >= 2 && y <= 5) return true;    // beside the head
    if ((x == 1 || x == 10) && y == 5) return true;             // on the shoulders
    if ((x == 0 || x == 11) && y >= 6 && y <= 10) return true;  // beside the body
    if (y == 11 && x >= 1 && x <= 10) return true;              // below the cut-off body
    return false;
}

TEST(HeadIcon, CropsTheHeadAndOutlinesItInTheSideColours) {
    const CharacterData::HeadIcon icon = CharacterData::make_head_icon(load_fixture());
    EXPECT_EQ(icon.base, expected_base());

    const engine::Color8 left{0x56, 0x98, 0xcc, 255};
    const engine::Color8 right{0xda, 0x4e, 0x38, 255};
    int outline = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const engine::Color8 b = icon.base.get_pixel(x, y);
            if (is_outline(x, y)) {
                ++outline;
                // The outline belongs to the two side icons only; the base stays transparent
                // there.
                EXPECT_EQ(b.a, 0) << x << "," << y;
                EXPECT_EQ(icon.left_side.get_pixel(x, y), left) << x << "," << y;
                EXPECT_EQ(icon.right_side.get_pixel(x, y), right) << x << "," << y;
            } else {
                EXPECT_EQ(icon.left_side.get_pixel(x, y), b) << x << "," << y;
                EXPECT_EQ(icon.right_side.get_pixel(x, y), b) << x << "," << y;
            }
        }
    }
    // 6 above the head, 8 beside it, 2 on the shoulders, 10 beside the body and 10 below it.
    EXPECT_EQ(outline, 36);
}

// The crop is 10 rows tall, so in a 32-row sprite it can start at row 22 at the latest. Starting
// just above the pixel in row 30 would run past the bottom edge.
TEST(HeadIcon, CropTopNeverBelowRow22) {
    engine::Image low(32, 32);
    low.set_pixel(16, 30, {10, 20, 30, 255});
    const CharacterData::HeadIcon icon = CharacterData::make_head_icon(low);
    // Crop rows 22-31 and columns 11-20: the pixel lands at (16 - 11 + 1, 30 - 22 + 1).
    EXPECT_EQ(icon.base.get_pixel(6, 9), (engine::Color8{10, 20, 30, 255}));
}

// Without a visible pixel there is no head to centre on, yet the icons keep their 12 x 12 size and
// get no outline.
TEST(HeadIcon, FullyTransparentIconGivesEmptyIcons) {
    const CharacterData::HeadIcon icon = CharacterData::make_head_icon(engine::Image(32, 32));
    EXPECT_EQ(icon.base, engine::Image(12, 12));
    EXPECT_EQ(icon.left_side, engine::Image(12, 12));
}

TEST(HeadIcon, BuiltOncePerLevelAndCached) {
    CharacterData d;
    d.sprite_frames_level_1 = "sprites/heroes/a.json";
    d.sprite_frames_level_3 = "sprites/heroes/c.json";
    int loads = 0;
    std::vector<std::string> asked;
    CharacterData::FrameLoader loader = [&](const CharacterData::SpriteFrame& f) -> std::optional<engine::Image> {
        ++loads;
        asked.push_back(f.frames);
        EXPECT_EQ(f.animation, "idle");
        EXPECT_EQ(f.frame, 0);
        return load_fixture();
    };
    // This reference is read again after the next call, so a second request must not move or
    // replace the stored icons.
    const engine::Image& first = d.get_head_icon(1, CharacterData::HeadIcon::LEFT_SIDE, loader);
    const engine::Image& again = d.get_head_icon(1, CharacterData::HeadIcon::BASE, loader);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(again, expected_base());
    EXPECT_NE(first, again);
    // Only the frames of levels 1 and 3 are set, and level 2 is expected to ask for those of level
    // 3.
    d.get_head_icon(2, CharacterData::HeadIcon::RIGHT_SIDE, loader);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(asked, (std::vector<std::string>{"sprites/heroes/a.json", "sprites/heroes/c.json"}));
}

// Copying carries over the plain fields but not the built icons, so the copy calls the loader once
// itself.
TEST(HeadIcon, ACopiedDefinitionBuildsItsOwnIcons) {
    CharacterData d;
    d.sprite_frames_level_1 = "sprites/heroes/a.json";
    d.name = "Original";
    int loads = 0;
    CharacterData::FrameLoader loader = [&](const CharacterData::SpriteFrame&) -> std::optional<engine::Image> {
        ++loads;
        return load_fixture();
    };
    d.get_head_icon(1, CharacterData::HeadIcon::BASE, loader);
    CharacterData copy = d;
    EXPECT_EQ(copy.name, "Original");
    EXPECT_EQ(copy.sprite_frames_level_1, d.sprite_frames_level_1);
    copy.get_head_icon(1, CharacterData::HeadIcon::BASE, loader);
    EXPECT_EQ(loads, 2);
}

// A failed load gives an empty image and stores nothing, so the second request calls the loader
// again.
TEST(HeadIcon, UnreadableIconIsNotCached) {
    CharacterData d;
    d.sprite_frames_level_1 = "missing.json";
    int loads = 0;
    CharacterData::FrameLoader failing = [&](const CharacterData::SpriteFrame&) -> std::optional<engine::Image> {
        ++loads;
        return std::nullopt;
    };
    EXPECT_TRUE(d.get_head_icon(1, CharacterData::HeadIcon::BASE, failing).empty());
    EXPECT_TRUE(d.get_head_icon(1, CharacterData::HeadIcon::BASE, failing).empty());
    EXPECT_EQ(loads, 2);
}

}  // namespace
}  // namespace game
