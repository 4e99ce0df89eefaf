/*
 * Sorts input events into mouse or controller use, and each frame turns the left stick into cursor
 * travel and accept into left clicks. on_input sets the mode, which reaches the glyph callbacks
 * and then the mouse_mode_changed listeners; process acts only while free_cursor holds. Without a
 * host the mode still changes, but neither focus nor cursor moves.
 */
#include "game/run/gamepad_controls.h"

#include <cmath>
#include <utility>

namespace game {

GamepadControls::GamepadControls(std::function<int()> sensitivity) : _sensitivity(std::move(sensitivity)) {}

void GamepadControls::set_mouse_is_active(bool active) {
    bool changed = active != _mouse_is_active;
    _mouse_is_active = active;
    // Glyphs are told again even if the mode stays the same; only the signal waits for a real
    // change.
    for (auto& [id, set_visible] : _glyphs) set_visible(!active);
    if (changed) mouse_mode_changed.emit(active);
}

bool GamepadControls::free_cursor() const {
    return !_host || _host->context_count() == 0 || _ignore_stack;
}

GamepadControls::GlyphId GamepadControls::register_button_sprite(std::function<void(bool)> set_visible) {
    GlyphId id = _next_glyph++;
    set_visible(!_mouse_is_active);
    _glyphs.emplace(id, std::move(set_visible));
    return id;
}

void GamepadControls::unregister_button_sprite(GlyphId id) {
    _glyphs.erase(id);
}

void GamepadControls::on_input(const Event& event) {
    if (event.kind == Event::Kind::MOUSE_BUTTON) {
        // The game's own clicks leave the mode alone.
        if (event.device >= 0) set_mouse_is_active(true);
        return;
    }
    // While the stack is ignored, controller input changes neither mode nor focus, though a real
    // mouse click still sets the mode above.
    if (_ignore_stack) return;
    bool counts = event.kind == Event::Kind::CONTROLLER_BUTTON ||
                  (event.kind == Event::Kind::CONTROLLER_AXIS && std::fabs(event.value) >= DEAD_ZONE &&
                   event.axis != RIGHT_STICK_X && event.axis != RIGHT_STICK_Y);
    if (!counts) return;
    set_mouse_is_active(false);
    // With the cursor free there is no focus to follow: the cursor stays where the stick put it.
    if (!_host || free_cursor()) return;
    if (_host->has_focused_control()) {
        _host->move_cursor_to_focused_control();
    } else {
        _host->focus_last_context(true);
    }
}

void GamepadControls::process(double seconds, bool accept_pressed, bool accept_released) {
    if (!_host || !free_cursor()) return;
    engine::Vector2 position = _host->cursor_position();
    engine::Vector2 stick = _host->left_stick();
    if (std::fabs(stick.x) > DEAD_ZONE || std::fabs(stick.y) > DEAD_ZONE) {
        // Scaled by the frame time, so speed does not hang on the frame rate: at 750 and full
        // stick, 0.016 seconds move 12 pixels.
        float step = static_cast<float>(seconds * sensitivity());
        position = {position.x + stick.x * step, position.y + stick.y * step};
        _host->warp_cursor(position);
    }
    // Clicks use the position just warped to. If both flags are set in one frame, the press goes
    // out before the release.
    if (accept_pressed) _host->inject_left_click(position, true);
    if (accept_released) _host->inject_left_click(position, false);
}

int GamepadControls::stick_scroll(float axis, int sensitivity, double delta) {
    if (std::fabs(axis) <= DEAD_ZONE) return 0;
    // The fraction is dropped each frame: axis 0.25 at sensitivity 100 over 0.016 seconds gives
    // 0.4, so 0.
    return static_cast<int>(static_cast<double>(axis) * sensitivity * delta);
}

}  // namespace game
