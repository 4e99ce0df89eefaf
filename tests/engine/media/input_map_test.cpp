/*
 * Checks how input events turn into named actions, at three levels. InputMap answers for one event
 * whether it presses or releases an action, or has nothing to do with it. Input keeps state across
 * events and frames, so it also knows what is held and what changed in the current frame.
 * RoutedEvent asks the same questions about the one event it carries, through a map that has to be
 * set on it first.
 */
#include "engine/media/input_map.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/media/input.h"
#include "engine/media/routed_event.h"

namespace engine {
namespace {

// The expected value has three states: true for a press, false for a release, and empty when the
// event is not bound to the action or the action is unknown.
TEST(InputMap, DefaultsCoverKeyboardAndController) {
    InputMap map = InputMap::with_defaults();
    struct Case {
        InputEvent event;
        const char* action;
        std::optional<bool> expected;
    };
    // A stick direction also counts as released when the stick is on the opposite side: 0.8 on the
    // left stick's x axis presses ui_right and releases ui_left. A fast swing across the centre
    // therefore leaves no direction stuck.
    const Case cases[] = {
        {KeyEvent{SDLK_RETURN}, "ui_accept", true},
        {KeyEvent{SDLK_SPACE, 0, false}, "ui_accept", false},
        {ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_A}, "ui_accept", true},
        {ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_B}, "ui_accept", std::nullopt},
        {ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_B}, "ui_cancel", true},
        {KeyEvent{SDLK_ESCAPE}, "ui_cancel", true},
        {ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, -0.8f}, "ui_left", true},
        {ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, -0.3f}, "ui_left", false},  // back inside
        {ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 0.8f}, "ui_left", false},
        {ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 0.8f}, "ui_right", true},
        {ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_RIGHTX, 0.8f}, "ui_right", std::nullopt},
        {ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_DPAD_UP}, "ui_up", true},
        {KeyEvent{SDLK_DOWN}, "ui_down", true},
        {MouseButtonEvent{}, "ui_accept", std::nullopt},
        {KeyEvent{SDLK_RETURN}, "no_such_action", std::nullopt},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(map.match(cases[i].action, cases[i].event), cases[i].expected) << "case " << i;
    }
}

TEST(InputMap, BindingsAreKeptOnceAndClearable) {
    InputMap map;
    map.bind("shoot", {InputMap::Binding::Kind::MOUSE_BUTTON, SDL_BUTTON_LEFT});
    // Binding the same button twice must not add a second entry, or the match below would list
    // "shoot" twice.
    map.bind("shoot", {InputMap::Binding::Kind::MOUSE_BUTTON, SDL_BUTTON_LEFT});
    EXPECT_EQ(map.bindings("shoot").size(), 1u);
    EXPECT_EQ(map.matches(MouseButtonEvent{0, 0, SDL_BUTTON_LEFT, false}),
              (std::vector<std::pair<std::string, bool>>{{"shoot", false}}));
    // Clearing takes away the action itself along with its bindings.
    map.clear("shoot");
    EXPECT_FALSE(map.has_action("shoot"));
    EXPECT_TRUE(map.matches(MouseButtonEvent{}).empty());
}

TEST(InputActions, JustPressedLastsOneFrameAndHeldNeedsEveryBindingUp) {
    Input input;
    input.handle(KeyEvent{SDLK_RETURN});
    EXPECT_TRUE(input.is_action_pressed("ui_accept"));
    EXPECT_TRUE(input.is_action_just_pressed("ui_accept"));
    // Starts a new frame: the "just pressed" mark goes, while the action stays held.
    input.begin_frame();
    EXPECT_FALSE(input.is_action_just_pressed("ui_accept"));
    // A second binding going down and a key repeat are no new press.
    input.handle(ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_A});
    input.handle(KeyEvent{SDLK_RETURN, 0, true, true});
    EXPECT_FALSE(input.is_action_just_pressed("ui_accept"));
    // The controller button still holds ui_accept, so letting go of Return is no release. Only
    // when the last binding goes up, below, is the action released.
    input.handle(KeyEvent{SDLK_RETURN, 0, false});
    EXPECT_TRUE(input.is_action_pressed("ui_accept"));
    EXPECT_FALSE(input.is_action_just_released("ui_accept"));
    input.handle(ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_A, false});
    EXPECT_FALSE(input.is_action_pressed("ui_accept"));
    EXPECT_TRUE(input.is_action_just_released("ui_accept"));

    // A stick tilted past half way presses a direction; coming back releases it.
    input.begin_frame();
    input.handle(ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTY, 0.7f});
    EXPECT_TRUE(input.is_action_just_pressed("ui_down"));
    input.handle(ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTY, 0.9f});
    // Ends the frame in which the press happened, so the release that follows is judged in a frame
    // of its own.
    input.begin_frame();
    input.handle(ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTY, 0.1f});
    EXPECT_TRUE(input.is_action_just_released("ui_down"));
    EXPECT_FALSE(input.is_action_pressed("ui_down"));
}

// Without a map the event matches no action, even one that the default bindings would give it.
// With the map, a key going up answers only to "released", and only for the action it is bound to.
TEST(InputActions, RoutedEventsAnswerThroughTheirMap) {
    InputMap map = InputMap::with_defaults();
    InputEvent escape = KeyEvent{SDLK_ESCAPE, 0, false};
    RoutedEvent routed{escape};
    EXPECT_FALSE(routed.is_action_released("ui_cancel"));  // no map given
    routed.map = &map;
    EXPECT_TRUE(routed.is_action_released("ui_cancel"));
    EXPECT_FALSE(routed.is_action_pressed("ui_cancel"));
    EXPECT_FALSE(routed.is_action_pressed("ui_accept"));
}

}  // namespace
}  // namespace engine
