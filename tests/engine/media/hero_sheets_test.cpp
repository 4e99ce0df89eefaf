// The hero sprite sheets under assets/ load as sprite sheets and as frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/sprite_frames.h"
#include "engine/media/sprite_sheet.h"
#include "offscreen.h"
#include "support/build_paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> hero_sheets() {
    std::vector<fs::path> sheets;
    fs::path root = fs::path(test_support::SOURCE_DIR) / "assets/sprites/characters";
    // Iterating over a missing directory would throw; an empty list lets the callers fail with
    // their own assertion.
    if (!fs::is_directory(root)) return sheets;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".png") sheets.push_back(entry.path());
    }
    // Directory iteration has no fixed order. Sorting keeps the sheet taken by front() the same
    // from run to run.
    std::sort(sheets.begin(), sheets.end());
    return sheets;
}

TEST(HeroSheets, EverySheetLoadsWithAnIdleAnimationOfWholeCells) {
    auto sheets = hero_sheets();
    // Without this check an empty list would skip the loop and the test would pass having looked
    // at nothing.
    ASSERT_FALSE(sheets.empty()) << "no hero sheets under assets/sprites/characters";
    for (const auto& path : sheets) {
        auto sheet = SpriteSheet::load(path.string());
        ASSERT_TRUE(sheet) << path;
        const auto* idle = sheet->find("idle");
        // Stops the test here, since the pointer is dereferenced next.
        ASSERT_TRUE(idle) << path;
        EXPECT_GT(idle->fps, 0) << path;
        for (const auto& rect : idle->frames) {
            EXPECT_EQ(rect.w, 32) << path;
            EXPECT_EQ(rect.h, 32) << path;
        }
        // Something is drawn in the first idle frame.
        EXPECT_FALSE(sheet->image().get_region(idle->frames[0]).get_used_rect().empty()) << path;
    }
}

class HeroFrames : public testing::Offscreen {};

TEST_F(HeroFrames, ASheetBecomesFramesSharingOneTexture) {
    // Loading frames creates a texture, so the renderer must be open before the load.
    open(8, 8);
    auto sheets = hero_sheets();
    ASSERT_FALSE(sheets.empty());
    auto frames = SpriteFrames::load(*renderer, sheets.front().string());
    ASSERT_TRUE(frames);
    ASSERT_TRUE(frames->has_animation("idle"));
    const auto* idle = frames->find("idle");
    ASSERT_GE(idle->frames.size(), 1u);
    // Compares the texture pointers and not their contents: equal copies of the texture would
    // fail.
    for (const auto& frame : idle->frames) EXPECT_EQ(frame.texture, idle->frames[0].texture);
    EXPECT_EQ(frames->frame_image("idle", 0).width(), 32);
    // An index past the last frame must give an empty image instead of failing.
    EXPECT_TRUE(frames->frame_image("idle", 99).empty());
}

}  // namespace
}  // namespace engine
