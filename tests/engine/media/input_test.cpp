/*
 * Covers the way from raw SDL events to the input state that a game reads. EventPump::translate
 * turns a single SDL event into an InputEvent, or into nothing if it is not input.
 * EventPump::handle adds what needs memory, such as the cursor position and a quit request, and
 * passes each event both to a list and to Input. Input then tracks held keys, buttons and axes,
 * and which device was used last.
 */
#include "engine/media/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/media/event_pump.h"

namespace engine {
namespace {

TEST(Input, LastDeviceFollowsRealClicksAndControllerUse) {
    Input input;
    std::vector<Input::Device> changes;
    auto connection = input.last_device_changed.connect([&](Input::Device d) { changes.push_back(d); });
    EXPECT_TRUE(input.mouse_is_active());

    struct Case {
        InputEvent event;
        Input::Device expected;
    };
    // The cases share one Input and run in order, so each expectation builds on the ones before.
    // Keys and mouse motion are expected to leave the device as it was, which is CONTROLLER at
    // that point.
    const Case cases[] = {
        {ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 0.15f}, Input::Device::MOUSE},        // inside the dead zone
        {ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_RIGHTY, 1.0f}, Input::Device::MOUSE},        // right stick scrolls
        {ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTY, -0.25f}, Input::Device::CONTROLLER},  // past the dead zone
        {MouseButtonEvent{5, 5, 1, true, 1, INJECTED_DEVICE}, Input::Device::CONTROLLER},        // the game's own click
        {KeyEvent{SDLK_a}, Input::Device::CONTROLLER},
        {MouseMotionEvent{10, 10}, Input::Device::CONTROLLER},
        {MouseButtonEvent{5, 5, 1, true, 1, 0}, Input::Device::MOUSE},
        {ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_A, true}, Input::Device::CONTROLLER},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        input.handle(cases[i].event);
        EXPECT_EQ(input.last_device(), cases[i].expected) << "case " << i;
    }
    // Eight events give only three notifications, from cases 2, 6 and 7: the signal is raised when
    // the device changes and not on every use.
    EXPECT_EQ(changes, (std::vector{Input::Device::CONTROLLER, Input::Device::MOUSE, Input::Device::CONTROLLER}));
}

TEST(Input, TracksHeldKeysButtonsAndAxes) {
    Input input;
    input.handle(KeyEvent{SDLK_SPACE, 0, true});
    input.handle(MouseButtonEvent{100, 200, SDL_BUTTON_RIGHT, true});
    input.handle(ControllerButtonEvent{3, SDL_CONTROLLER_BUTTON_B, true});
    input.handle(ControllerAxisEvent{3, SDL_CONTROLLER_AXIS_LEFTX, 0.5f});
    EXPECT_TRUE(input.is_key_pressed(SDLK_SPACE));
    EXPECT_TRUE(input.is_mouse_button_pressed(SDL_BUTTON_RIGHT));
    EXPECT_FALSE(input.is_mouse_button_pressed(SDL_BUTTON_LEFT));
    // No motion event was sent, so the position must have come from the button event.
    EXPECT_FLOAT_EQ(input.mouse_x(), 100);
    EXPECT_FLOAT_EQ(input.mouse_y(), 200);
    EXPECT_TRUE(input.is_controller_button_pressed(SDL_CONTROLLER_BUTTON_B));
    EXPECT_FLOAT_EQ(input.controller_axis(SDL_CONTROLLER_AXIS_LEFTX), 0.5f);

    input.handle(KeyEvent{SDLK_SPACE, 0, false});
    EXPECT_FALSE(input.is_key_pressed(SDLK_SPACE));
    // An unplugged controller lets go of everything it held.
    input.controller_removed(3);
    EXPECT_FALSE(input.is_controller_button_pressed(SDL_CONTROLLER_BUTTON_B));
    EXPECT_FLOAT_EQ(input.controller_axis(SDL_CONTROLLER_AXIS_LEFTX), 0.0f);
}

TEST(EventPump, TranslatesSdlInputEvents) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.x = 640;
    e.button.y = 360;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 2;
    e.button.which = 0;
    auto event = EventPump::translate(e);
    ASSERT_TRUE(event);
    // Gives null if the event holds another type, which the assertion below catches before the
    // fields are read.
    auto* button = std::get_if<MouseButtonEvent>(&*event);
    ASSERT_TRUE(button);
    EXPECT_FLOAT_EQ(button->x, 640);
    EXPECT_TRUE(button->pressed);
    EXPECT_EQ(button->clicks, 2);
    EXPECT_EQ(button->device, 0);

    // SDL_Event is a union, so each case starts from a zeroed one; otherwise fields of the
    // previous event would show through in the new one.
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.which = SDL_TOUCH_MOUSEID;  // a touch is not the mouse
    auto up = std::get<MouseButtonEvent>(*EventPump::translate(e));
    EXPECT_FALSE(up.pressed);
    EXPECT_EQ(up.device, INJECTED_DEVICE);

    e = SDL_Event{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 2;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest 16-bit value is one further from zero than the highest. Divided by 32767 it would
    // fall slightly below -1, but the result must be -1.
    e.caxis.value = -32768;
    auto axis = std::get<ControllerAxisEvent>(*EventPump::translate(e));
    EXPECT_EQ(axis.controller, 2);
    EXPECT_FLOAT_EQ(axis.value, -1.0f);

    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    // A key held down arrives as a further press marked as a repeat, so both flags must survive
    // the translation.
    e.key.repeat = 1;
    auto key = std::get<KeyEvent>(*EventPump::translate(e));
    EXPECT_EQ(key.key, SDLK_ESCAPE);
    EXPECT_TRUE(key.pressed);
    EXPECT_TRUE(key.repeat);

    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    // A window event that is no input gives an empty result instead of some default event.
    EXPECT_FALSE(EventPump::translate(e));
    // Of the window's events only the pointer leaving it is input.
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    auto left = EventPump::translate(e);
    ASSERT_TRUE(left);
    EXPECT_TRUE(std::holds_alternative<PointerLeftEvent>(*left));
    e.window.event = SDL_WINDOWEVENT_ENTER;
    EXPECT_FALSE(EventPump::translate(e));
}

TEST(EventPump, WheelHappensWhereTheCursorWasLastSeen) {
    EventPump pump;
    Input input;
    std::vector<InputEvent> events;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 700;
    e.motion.y = 300;
    // The pump remembers this cursor position. The wheel event below sets none, yet must be
    // reported at (700, 300).
    pump.handle(e, events, input);
    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = -2;
    // With the flipped direction SDL reports the opposite sign, so -2 has to come out as 2.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    pump.handle(e, events, input);
    // Stops before events[1] is read if one of the two was not passed on.
    ASSERT_EQ(events.size(), 2u);
    auto wheel = std::get<MouseWheelEvent>(events[1]);
    EXPECT_FLOAT_EQ(wheel.x, 700);
    EXPECT_FLOAT_EQ(wheel.y, 300);
    EXPECT_FLOAT_EQ(wheel.scroll_y, 2);  // flipped back to the usual direction
}

TEST(EventPump, QuitIsNotedAndInputIsPassedOn) {
    EventPump pump;
    Input input;
    std::vector<InputEvent> events;
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    pump.handle(e, events, input);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    pump.handle(e, events, input);
    // The quit request is kept as a flag on the pump and adds nothing to the list, which still
    // holds just the button event.
    EXPECT_TRUE(pump.quit_requested());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<ControllerButtonEvent>(events[0]));
    // The same handle call that filled the list also updated the input state, so no separate call
    // to input.handle is needed.
    EXPECT_EQ(input.last_device(), Input::Device::CONTROLLER);
}

}  // namespace
}  // namespace engine
