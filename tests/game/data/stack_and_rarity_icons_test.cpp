// The icon paths the data model hands out point at committed 12 by 12 pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/image.h"
#include "game/data/buff_stack.h"
#include "game/data/rarity.h"
#include "support/build_paths.h"

namespace {

// The ASSERT inside ends only this helper, so one missing picture does not stop the caller's loop,
// and the trace names the path that failed. The size alone would pass an empty picture; the used
// rectangle at least 6 wide asks for something drawn in it.
void expect_icon(std::string_view path) {
    SCOPED_TRACE(std::string(path));
    auto img = engine::Image::load_png(std::string(test_support::SOURCE_DIR) + "/assets/" + std::string(path));
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width(), 12);
    EXPECT_EQ(img->height(), 12);
    EXPECT_GE(img->get_used_rect().w, 6);
}

TEST(DataIcons, EveryStackKindHasItsIconOrTheDeathIcon) {
    for (int t = game::BuffStack::INVALID + 1; t < game::BuffStack::TYPE_COUNT; ++t)
        expect_icon(game::BuffStack::get_icon(t));
    expect_icon(game::BuffStack::FALLBACK_ICON);
}

TEST(DataIcons, EveryRarityHasItsGem) {
    for (auto path : game::Rarity::ICONS) expect_icon(path);
    // Gems differ by tier.
    auto common = engine::Image::load_png(std::string(test_support::SOURCE_DIR) + "/assets/" +
                                          std::string(game::Rarity::ICONS[0]));
    auto legendary = engine::Image::load_png(std::string(test_support::SOURCE_DIR) + "/assets/" +
                                             std::string(game::Rarity::ICONS[4]));
    // Both pictures must have loaded before the next line dereferences them; if either is empty
    // the test ends here.
    ASSERT_TRUE(common && legendary);
    EXPECT_NE(*common, *legendary);
}

}  // namespace
