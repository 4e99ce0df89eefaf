/*
 * Drives the controller handling with hand-built events and a fake window, with no real input
 * device. Events passed to on_input decide whether mouse mode is active and request focus changes,
 * while process, called with a time step and the accept button's press and release, moves the
 * cursor and clicks. Both act through the host given to set_host, and the fake records focus
 * requests and clicks in one ordered list. Sensitivity arrives through a callback.
 */
#include "game/run/gamepad_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Vector2;
using Event = GamepadControls::Event;

// A window whose focus and cursor the test sets and reads.
struct FakeHost : GamepadControls::Host {
    // Zero is the free-cursor state, in which the stick moves the cursor; the context test raises
    // it to 2.
    size_t contexts = 0;
    bool focused = false;
    Vector2 cursor{100, 100};
    Vector2 stick;
    // Cursor warps are not logged here, only focus requests and clicks, so size checks on this
    // list ignore stick movement.
    std::vector<std::string> calls;

    size_t context_count() const override { return contexts; }
    void focus_last_context(bool move) override { calls.push_back(move ? "focus last, cursor" : "focus last"); }
    bool has_focused_control() const override { return focused; }
    void move_cursor_to_focused_control() override { calls.push_back("cursor to focus"); }
    Vector2 cursor_position() const override { return cursor; }
    // Writing back to the field that cursor_position reads lets successive process calls build on
    // the moved position.
    void warp_cursor(Vector2 p) override { cursor = p; }
    Vector2 left_stick() const override { return stick; }
    void inject_left_click(Vector2 p, bool pressed) override {
        // The casts cut off fractions, so a y of 89.9 would be logged as 89 and not 90.
        calls.push_back(std::string(pressed ? "press " : "release ") + std::to_string(int(p.x)) + "," +
                        std::to_string(int(p.y)));
    }
};

Event axis(int number, float value) {
    return Event{Event::Kind::CONTROLLER_AXIS, 0, number, value};
}
Event button() {
    return Event{Event::Kind::CONTROLLER_BUTTON};
}
Event mouse(int device) {
    return Event{Event::Kind::MOUSE_BUTTON, device};
}

TEST(GamepadControls, WhatEndsAndWhatBringsBackTheMouseMode) {
    struct Case {
        const char* name;
        Event event;
        bool mouse_after;
    };
    const Case cases[] = {
        {"left stick inside the dead zone", axis(0, 0.15f), true},
        {"left stick at the dead zone", axis(1, -0.2f), false},
        {"right stick", axis(GamepadControls::RIGHT_STICK_X, 1.0f), true},
        {"right stick down", axis(GamepadControls::RIGHT_STICK_Y, -1.0f), true},
        {"trigger", axis(4, 0.9f), false},
        {"any button", button(), false},
        {"the game's own click", mouse(GamepadControls::INJECTED_DEVICE), true},
        {"key or motion", Event{}, true},
    };
    for (const Case& c : cases) {
        // Each case needs a new object, because an earlier event may already have ended the mouse
        // mode that a fresh one starts in.
        GamepadControls controls([] { return 750; });
        controls.on_input(c.event);
        EXPECT_EQ(controls.mouse_is_active(), c.mouse_after) << c.name;
    }
    // The way back: after a button ends mouse mode, the injected click must not restore it, or
    // each accept press would end controller mode. A click from device 0 does.
    GamepadControls controls([] { return 750; });
    controls.on_input(button());
    controls.on_input(mouse(GamepadControls::INJECTED_DEVICE));
    EXPECT_FALSE(controls.mouse_is_active());
    controls.on_input(mouse(0));
    EXPECT_TRUE(controls.mouse_is_active());
}

TEST(GamepadControls, WithContextsTheCursorFollowsTheFocusOrTheLastContextIsFocused) {
    FakeHost host;
    GamepadControls controls([] { return 750; });
    controls.set_host(&host);
    host.contexts = 2;
    controls.on_input(button());
    host.focused = true;
    controls.on_input(axis(0, 0.5f));
    // Inside the dead zone nothing counts.
    controls.on_input(axis(0, 0.1f));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"focus last, cursor", "cursor to focus"}));
    // The stick does not move the cursor while a context holds the controller, nor does accept click.
    host.stick = {1, 0};
    // Press and release arrive together here, yet neither reaches the host, so the list stays at
    // two entries.
    controls.process(0.5, true, true);
    EXPECT_EQ(host.cursor, (Vector2{100, 100}));
    EXPECT_EQ(host.calls.size(), 2u);
    // Ignoring the stack: the cursor roams, and controller input moves no focus.
    controls.set_ignore_stack(true);
    controls.on_input(button());
    controls.process(0.5, true, false);
    // 100 + 1 * 750 * 0.5 = 475. The press is logged at 475 too, so the cursor moves before the
    // click is sent.
    EXPECT_EQ(host.cursor, (Vector2{475, 100}));
    EXPECT_EQ(host.calls.back(), "press 475,100");
    EXPECT_EQ(host.calls.size(), 3u);
}

TEST(GamepadControls, TheFreeCursorMovesBySensitivityAndAcceptPressesAndReleasesWhereItStands) {
    FakeHost host;
    int sensitivity = 400;
    GamepadControls controls([&] { return sensitivity; });
    controls.set_host(&host);
    host.stick = {0.5f, -0.25f};
    controls.process(0.1, false, false);
    // With sensitivity 400 over 0.1 s, x gains 0.5 * 400 * 0.1 = 20 and y changes by -0.25 * 400 *
    // 0.1 = -10.
    EXPECT_NEAR(host.cursor.x, 120, 1e-4);
    EXPECT_NEAR(host.cursor.y, 90, 1e-4);
    // The dead zone is applied per axis: this stick's length is about 0.28, yet the cursor stays.
    // An axis event of exactly 0.2 does end mouse mode, so the two boundaries differ.
    host.stick = {0.2f, -0.2f};  // at the dead zone: still
    controls.process(0.1, true, false);
    EXPECT_NEAR(host.cursor.x, 120, 1e-4);
    controls.process(0.1, false, true);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"press 120,90", "release 120,90"}));
    // A button in free-cursor mode does not snap the cursor onto a focused control.
    host.focused = true;
    controls.on_input(button());
    EXPECT_EQ(host.calls.size(), 2u);
}

}  // namespace
}  // namespace game
