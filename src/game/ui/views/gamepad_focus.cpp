/*
 * Connects the controller rules in GamepadControls to the Gui, Input and the window. Events come
 * in through handle, which reduces them to what the rules need, and process gives the rules their
 * frame step. The rules answer through the Host methods, which move the focus, warp the cursor or
 * inject clicks. Each part of the wiring is optional, and a method whose part is absent does
 * nothing or returns an empty value.
 */
#include "game/ui/views/gamepad_focus.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <variant>

#include "engine/core/scene_tree.h"
#include "engine/media/renderer.h"

namespace game {

// Device and axis numbers pass through describe unconverted, so the constants in GamepadControls
// must equal the engine's and SDL's. The build stops if they drift apart.
static_assert(GamepadControls::INJECTED_DEVICE == engine::INJECTED_DEVICE);
static_assert(GamepadControls::RIGHT_STICK_X == SDL_CONTROLLER_AXIS_RIGHTX);
static_assert(GamepadControls::RIGHT_STICK_Y == SDL_CONTROLLER_AXIS_RIGHTY);

GamepadFocus::GamepadFocus(GamepadControls& controls, Wiring wiring)
    : engine::Node("gamepad_focus"), _controls(controls), _wiring(std::move(wiring)) {
    // Controller play goes on in the pause menu.
    set_pause_mode(PauseMode::ALWAYS);
    // The controls keep a pointer to this node until the destructor clears it, so they must
    // outlive the node.
    _controls.set_host(this);
    // Pointer moves that the Gui starts itself also go through warp_cursor, and so get its window
    // check and its clamping.
    if (_wiring.gui) _wiring.gui->warp_pointer = [this](engine::Vector2 p) { warp_cursor(p); };
    _mode = _controls.mouse_mode_changed.connect([this](bool mouse) {
        if (_wiring.input) {
            _wiring.input->set_last_device(mouse ? engine::Input::Device::MOUSE : engine::Input::Device::CONTROLLER);
        }
    });
}

GamepadFocus::~GamepadFocus() {
    _controls.set_host(nullptr);
}

void GamepadFocus::push_context(engine::Control* control, bool move_mouse) {
    // Returning here leaves the ignore switch as it was.
    if (!control || !_wiring.gui) return;
    _controls.set_ignore_stack(false);
    _wiring.gui->push_context(control, move_mouse);
}

void GamepadFocus::pop_context(engine::Control* control) {
    if (_wiring.gui) _wiring.gui->pop_context(control);
}

void GamepadFocus::replace_context(engine::Control* control, engine::Control* replacement) {
    if (_wiring.gui) _wiring.gui->replace_context(control, replacement);
}

void GamepadFocus::focus_node(engine::Control* control, bool move_mouse) {
    // A control outside the tree at the time of the call is dropped, not remembered for later.
    if (!control || !control->is_inside_tree() || !_wiring.gui) return;
    _wiring.gui->focus_deferred(control, move_mouse);
}

void GamepadFocus::move_cursor_to_node(const engine::Control& control) {
    if (_controls.mouse_is_active()) return;
    warp_cursor(control.screen_center());
}

// Carries no button number: accept is recognised through the input map in handle and process
// instead. Events of other types, such as keys, keep the default kind.
GamepadControls::Event GamepadFocus::describe(const engine::InputEvent& event) {
    using Kind = GamepadControls::Event::Kind;
    GamepadControls::Event out;
    if (const auto* button = std::get_if<engine::MouseButtonEvent>(&event)) {
        out.kind = Kind::MOUSE_BUTTON;
        out.device = button->device;
    } else if (std::holds_alternative<engine::ControllerButtonEvent>(event)) {
        out.kind = Kind::CONTROLLER_BUTTON;
    } else if (const auto* axis = std::get_if<engine::ControllerAxisEvent>(&event)) {
        out.kind = Kind::CONTROLLER_AXIS;
        out.axis = axis->axis;
        out.value = axis->value;
    }
    return out;
}

void GamepadFocus::handle(const engine::InputEvent& event) {
    // The rules see the event first, so the free_cursor test below already reflects whatever this
    // event changed.
    _controls.on_input(describe(event));
    // With the cursor free, accept clicks where the cursor stands and nowhere else: a
    // control that a click left focused must not be pressed by the same accept.
    if (_wiring.gui && _wiring.input && _controls.free_cursor() && _wiring.gui->focused() &&
        _wiring.input->map().match("ui_accept", event).value_or(false)) {
        _wiring.gui->set_focus(nullptr);
    }
}

size_t GamepadFocus::context_count() const {
    return _wiring.gui ? _wiring.gui->context_count() : 0;
}

void GamepadFocus::focus_last_context(bool move_cursor) {
    // Goes through focus_node, so the focus moves at the end of the frame and not within this
    // call.
    if (_wiring.gui && _wiring.gui->top_context()) focus_node(_wiring.gui->top_context(), move_cursor);
}

bool GamepadFocus::has_focused_control() const {
    return _wiring.gui && _wiring.gui->focused();
}

void GamepadFocus::move_cursor_to_focused_control() {
    // The mouse check in move_cursor_to_node applies here too: nothing moves while the mouse is in
    // use.
    if (has_focused_control()) move_cursor_to_node(*_wiring.gui->focused());
}

engine::Vector2 GamepadFocus::cursor_position() const {
    // A wired mouse_position takes precedence over Input; with neither, the answer is the origin.
    if (_wiring.mouse_position) return _wiring.mouse_position();
    return _wiring.input ? engine::Vector2{_wiring.input->mouse_x(), _wiring.input->mouse_y()} : engine::Vector2{};
}

void GamepadFocus::warp_cursor(engine::Vector2 position) {
    // Another program's window keeps its cursor.
    if (_wiring.window_has_focus && !_wiring.window_has_focus()) return;
    // Keeps the point on the interface's pixels, whose last column is the width minus one: an x of
    // -5 becomes 0, and an x equal to the width moves back by one.
    position.x = std::clamp(position.x, 0.0f, static_cast<float>(engine::Renderer::LOGICAL_WIDTH - 1));
    position.y = std::clamp(position.y, 0.0f, static_cast<float>(engine::Renderer::LOGICAL_HEIGHT - 1));
    if (_wiring.warp) _wiring.warp(position);
}

engine::Vector2 GamepadFocus::left_stick() const {
    // Without input the stick reads as centred.
    if (!_wiring.input) return {};
    return {_wiring.input->controller_axis(SDL_CONTROLLER_AXIS_LEFTX),
            _wiring.input->controller_axis(SDL_CONTROLLER_AXIS_LEFTY)};
}

void GamepadFocus::inject_left_click(engine::Vector2 position, bool pressed) {
    if (!_wiring.inject) return;
    engine::MouseButtonEvent click;
    click.x = position.x;
    click.y = position.y;
    click.button = SDL_BUTTON_LEFT;
    click.pressed = pressed;
    // This number comes back through describe as the event's device, which lets the rules tell the
    // game's own click from one made with a real mouse.
    click.device = GamepadControls::INJECTED_DEVICE;
    _wiring.inject(click);
}

void GamepadFocus::process(double /*delta*/) {
    if (_wiring.gui) {
        // The stick drives either the focus or the free cursor, never both.
        _wiring.gui->set_navigation_enabled(!_controls.free_cursor());
        _wiring.gui->set_stick_scroll_speed(static_cast<float>(_controls.sensitivity()));
    }
    if (!_wiring.input) return;
    // Uses the tree's unscaled time and not the delta parameter, so a slowed or sped-up game
    // leaves the controller's timing alone. Press and release are passed separately because a
    // click has both halves. The Gui was set up above, so a change of free_cursor made in here
    // reaches it on the next frame.
    _controls.process(tree()->unscaled_delta(), _wiring.input->is_action_just_pressed("ui_accept"),
                      _wiring.input->is_action_just_released("ui_accept"));
}

}  // namespace game
