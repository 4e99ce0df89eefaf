// The menus' parallax background: where the pointer puts each layer.
#include "game/menu_logic/parallax_background.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vector2;

// Moves a pointer over a background and checks each layer's offset, which runs against the pointer
// and is scaled per layer and axis.
TEST(ParallaxBackground, LayersDriftAgainstThePointerByTheirScale) {
    ParallaxBackground background({1920, 1080}, {{1, 1}, {2.5f, 0.5f}, {0, 3}});
    struct Case {
        const char* name;
        Vector2 pointer;
        Vector2 relative;
    };
    // The relative position is the distance from the centre divided by half the area: x = 1440
    // gives (960 - 1440) / 960 = -0.5. An offset is that times the layer's scale times 4, so scale
    // 2.5 reaches 10 pixels at the edge.
    for (const Case& c : {Case{"centre", {960, 540}, {0, 0}}, Case{"left edge", {0, 540}, {1, 0}},
                          Case{"right edge", {1920, 540}, {-1, 0}}, Case{"top left corner", {0, 0}, {1, 1}},
                          Case{"bottom quarter", {1440, 810}, {-0.5f, -0.5f}}}) {
        background.mouse_moved(c.pointer);
        EXPECT_EQ(background.relative_position(c.pointer), c.relative) << c.name;
        EXPECT_EQ(background.offset(0), c.relative * 4.0) << c.name;
        EXPECT_EQ(background.offset(1), (Vector2{c.relative.x * 10.0f, c.relative.y * 2.0f})) << c.name;
        EXPECT_EQ(background.offset(2), (Vector2{0, c.relative.y * 12.0f})) << c.name;
    }
    EXPECT_EQ(background.reach(1), (Vector2{10, 2}));
}

// An area of zero size has no half to divide by, so the offset must stay zero. Moving the pointer
// with no layers must also work.
TEST(ParallaxBackground, AnEmptyAreaLeavesEveryLayerStill) {
    ParallaxBackground empty({0, 0}, {{1, 1}});
    empty.mouse_moved({300, 200});
    EXPECT_EQ(empty.offset(0), (Vector2{0, 0}));
    ParallaxBackground none({1920, 1080}, {});
    none.mouse_moved({0, 0});
    EXPECT_EQ(none.layer_count(), 0u);
}

}  // namespace
}  // namespace game
