/*
 * Checks the choice of mouse shape from the control under the pointer, with bare controls and no
 * window, since shape_for is static and takes just the control.
 */
#include "game/run/views/cursor_set.h"

#include <gtest/gtest.h>

#include "engine/media/ui/button.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/line_edit.h"

namespace game {
namespace {

TEST(CursorSet, TheHandOverButtonsTheBeamOverTextTheArrowElsewhere) {
    using Shape = MouseCursors::Shape;
    engine::Button button("", "ok");
    engine::LineEdit edit;
    engine::Label label;
    EXPECT_EQ(CursorSet::shape_for(&button), Shape::POINTING_HAND);
    EXPECT_EQ(CursorSet::shape_for(&edit), Shape::IBEAM);
    EXPECT_EQ(CursorSet::shape_for(&label), Shape::ARROW);
    EXPECT_EQ(CursorSet::shape_for(nullptr), Shape::ARROW);
    // A disabled button cannot be pressed, so it loses the hand.
    button.set_disabled(true);
    EXPECT_EQ(CursorSet::shape_for(&button), Shape::ARROW);
}

}  // namespace
}  // namespace game
