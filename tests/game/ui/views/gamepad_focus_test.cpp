// Controller play over real controls: focus moved through a grid of buttons by
// controller events, contexts pushed and popped with the cursor following,
// the free cursor with its dead zone, accept clicking where the cursor stands,
// and the mouse mode with the glyphs.

#include "game/ui/views/gamepad_focus.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/input.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/grid_container.h"
#include "engine/media/ui/gui.h"

namespace game {
namespace {

using engine::Vector2;

class GamepadFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui = tree.root().emplace_child<engine::Gui>(&input);
        GamepadFocus::Wiring wiring;
        wiring.gui = gui;
        wiring.input = &input;
        wiring.inject = [this](engine::InputEvent event) { injected.push_back(event); };
        wiring.warp = [this](Vector2 p) {
            cursor = p;
            warps.push_back(p);
        };
        wiring.window_has_focus = [this] { return window_focused; };
        wiring.mouse_position = [this] { return cursor; };
        focus = tree.root().emplace_child<GamepadFocus>(controls, wiring);
    }
    // One event as the main loop hands it on: input state, the gamepad rules, the controls.
    void send(const engine::InputEvent& event) {
        input.handle(event);
        focus->handle(event);
        canvas.dispatch(tree.root(), event, &input.map());
    }
    void pad(int button) {
        send(engine::ControllerButtonEvent{0, button, true});
        send(engine::ControllerButtonEvent{0, button, false});
    }
    // A frame: what the previous one injected arrives first, then the tree steps.
    void frame(const std::vector<engine::InputEvent>& events = {}) {
        input.begin_frame();
        std::vector<engine::InputEvent> pending;
        pending.swap(injected);
        for (const auto& e : events) send(e);
        for (const auto& e : pending) send(e);
        tree.step(1.0 / 60.0);
    }
    engine::Button* add_button(engine::Node& parent, const std::string& name) {
        auto* b = parent.emplace_child<engine::Button>("", name);
        b->set_custom_minimum_size({100, 40});
        return b;
    }

    engine::SceneTree tree;
    engine::Canvas canvas;
    engine::Input input;
    int sensitivity = 750;
    GamepadControls controls{[this] { return sensitivity; }};
    engine::Gui* gui = nullptr;
    GamepadFocus* focus = nullptr;
    std::vector<engine::InputEvent> injected;
    std::vector<Vector2> warps;
    Vector2 cursor{500, 500};
    bool window_focused = true;
};

TEST_F(GamepadFocusTest, FocusWalksAGridOfButtonsAndContextsPushAndPopWithTheCursorFollowing) {
    auto* grid = tree.root().emplace_child<engine::GridContainer>(3);
    grid->set_separation(20, 20);
    grid->set_position({100, 100});
    std::vector<engine::Button*> b;
    for (int i = 0; i < 9; ++i) b.push_back(add_button(*grid, "b" + std::to_string(i)));
    frame();

    focus->push_context(b[0]);
    frame();
    EXPECT_EQ(gui->focused(), b[0]);
    // The mouse is still in use: the cursor stays.
    EXPECT_TRUE(warps.empty());

    // The first controller press ends the mouse mode and brings the cursor to the focus.
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_FALSE(controls.mouse_is_active());
    EXPECT_EQ(gui->focused(), b[1]);
    EXPECT_EQ(cursor, b[1]->screen_center());
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gui->focused(), b[4]);
    EXPECT_EQ(cursor, b[4]->screen_center());
    // With a context on the stack the left stick moves the focus, not the cursor.
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 0.9f}});
    EXPECT_EQ(gui->focused(), b[5]);
    EXPECT_EQ(cursor, b[5]->screen_center());
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 0.0f}});
    EXPECT_EQ(cursor, b[5]->screen_center());

    // A popup takes the controller and gives it back when it goes.
    auto* popup = tree.root().emplace_child<engine::BoxContainer>(true);
    popup->set_position({1200, 600});
    auto* ok = add_button(*popup, "ok");
    auto* cancel = add_button(*popup, "cancel");
    frame();
    focus->push_context(ok);
    frame();
    EXPECT_EQ(gui->focused(), ok);
    EXPECT_EQ(cursor, ok->screen_center());
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gui->focused(), cancel);
    focus->replace_context(ok, cancel);
    focus->pop_context(cancel);
    frame();
    EXPECT_EQ(gui->context_count(), 1u);
    EXPECT_EQ(gui->focused(), b[0]);
    EXPECT_EQ(cursor, b[0]->screen_center());

    // Popping the last context leaves the focus where it was.
    focus->pop_context(b[0]);
    frame();
    EXPECT_EQ(gui->context_count(), 0u);
    EXPECT_EQ(gui->focused(), b[0]);
}

TEST_F(GamepadFocusTest, TheFreeCursorFollowsTheStickPastItsDeadZoneAndAcceptClicksWhereItStands) {
    auto* target = add_button(tree.root(), "target");
    target->set_position({700, 480});
    int presses = 0;
    auto pressed = target->pressed.connect([&] { ++presses; });
    frame();

    // A stick tilted by 0.15 moves nothing and leaves the mouse mode.
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 0.15f}});
    EXPECT_TRUE(controls.mouse_is_active());
    EXPECT_EQ(cursor, (Vector2{500, 500}));
    // By 0.25 the cursor moves: 0.25 × 750 px/s × 1/60 s a frame, and the mouse mode ends.
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 0.25f}});
    EXPECT_FALSE(controls.mouse_is_active());
    EXPECT_NEAR(cursor.x, 500 + 0.25f * 750 / 60, 1e-3);
    // Full tilt for a second at a sensitivity of 1200 px/s.
    sensitivity = 1200;
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 1.0f}});
    for (int i = 1; i < 60; ++i) frame();
    EXPECT_NEAR(cursor.x, 500 + 0.25f * 750 / 60 + 1200, 0.5);
    // The edge of the picture stops it.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(cursor.x, 1919);
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 0.0f}});

    // Accept presses at the cursor with the game's own device; the mode stays the controller's.
    cursor = target->screen_center();
    frame({engine::ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_A, true}});
    ASSERT_EQ(injected.size(), 1u);
    const auto& down = std::get<engine::MouseButtonEvent>(injected[0]);
    EXPECT_EQ(down.device, engine::INJECTED_DEVICE);
    EXPECT_TRUE(down.pressed);
    EXPECT_EQ((Vector2{down.x, down.y}), target->screen_center());
    frame({engine::ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_A, false}});
    frame();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(controls.mouse_is_active());

    // The click left the target focused; the stick now moves the cursor and never the focus.
    engine::Control* focused = gui->focused();
    ASSERT_NE(focused, nullptr);
    Vector2 before = cursor;
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, -1.0f}});
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 0.0f}});
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(gui->focused(), focused);
    EXPECT_NEAR(cursor.x, before.x - 1200.0f / 60, 1e-3);
    EXPECT_EQ(cursor.y, before.y);
    cursor = before;

    // Accept on the keyboard clicks too, while no context is on the stack.
    frame({engine::KeyEvent{SDLK_RETURN, SDL_SCANCODE_RETURN, true}});
    frame({engine::KeyEvent{SDLK_RETURN, SDL_SCANCODE_RETURN, false}});
    frame();
    EXPECT_EQ(presses, 2);
}

TEST_F(GamepadFocusTest, TheModeAndTheGlyphs) {
    std::vector<bool> shown;
    auto glyph = controls.register_button_sprite([&](bool visible) { shown.push_back(visible); });
    EXPECT_EQ(shown, std::vector<bool>{false});
    // The right stick scrolls and never ends the mouse mode.
    send(engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_RIGHTY, 1.0f});
    EXPECT_TRUE(controls.mouse_is_active());
    send(engine::ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_X, true});
    EXPECT_FALSE(controls.mouse_is_active());
    EXPECT_EQ(input.last_device(), engine::Input::Device::CONTROLLER);
    // A click the game made leaves the mode; a real one brings the mouse back and hides the glyphs.
    send(engine::MouseButtonEvent{10, 10, 1, true, 1, engine::INJECTED_DEVICE});
    EXPECT_FALSE(controls.mouse_is_active());
    send(engine::MouseButtonEvent{10, 10, 1, true, 1, 0});
    EXPECT_TRUE(controls.mouse_is_active());
    EXPECT_EQ(input.last_device(), engine::Input::Device::MOUSE);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    controls.unregister_button_sprite(glyph);
    send(engine::ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_X, true});
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(GamepadFocusTest, IgnoringTheStackLetsTheCursorRoamAndAPushEndsIt) {
    auto* menu = add_button(tree.root(), "menu");
    frame();
    focus->push_context(menu);
    frame();
    controls.set_ignore_stack(true);
    send(engine::ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_X, true});
    // Ignored: the mode and the cursor stay.
    EXPECT_TRUE(controls.mouse_is_active());
    controls.set_mouse_is_active(false);
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTY, 1.0f}});
    EXPECT_NEAR(cursor.y, 500 + 750.0f / 60, 1e-3);
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTY, 0.0f}});
    focus->push_context(menu);
    EXPECT_FALSE(controls.ignore_stack());
}

TEST_F(GamepadFocusTest, TheCursorIsWarpedOnlyWhileTheWindowHasTheFocus) {
    auto* menu = add_button(tree.root(), "menu");
    menu->set_position({300, 300});
    frame();
    window_focused = false;
    controls.set_mouse_is_active(false);
    focus->move_cursor_to_node(*menu);
    frame({engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTX, 1.0f}});
    EXPECT_TRUE(warps.empty());
    window_focused = true;
    focus->move_cursor_to_node(*menu);
    EXPECT_EQ(cursor, menu->screen_center());
    // While the mouse is in use the cursor is never moved to a control.
    controls.set_mouse_is_active(true);
    warps.clear();
    menu->set_position({900, 900});
    focus->move_cursor_to_node(*menu);
    EXPECT_TRUE(warps.empty());
}

}  // namespace
}  // namespace game
