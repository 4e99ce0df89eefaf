/*
 * Turns pointer, key, controller and shortcut input into button presses. Each of these routes ends
 * in press(), which flips the toggle state if there is one and then tells the subclass and the
 * listeners. The hold state belongs to the pointer alone, between a left press and its release.
 */
#include "engine/media/ui/base_button.h"

#include <SDL.h>

#include <algorithm>

#include "engine/media/ui/gui.h"

namespace engine {

BaseButton::BaseButton(std::string name) : Control(std::move(name)) {
    set_focus_mode(FocusMode::ALL);
}

bool BaseButton::can_take_focus() const {
    return Control::can_take_focus() && !_disabled;
}

void BaseButton::set_disabled(bool disabled) {
    _disabled = disabled;
    // Without this, a release after the button is enabled again would still count as a click.
    if (disabled) _held = false;
}

void BaseButton::set_pressed(bool pressed) {
    if (!_toggle_mode || _pressed == pressed) return;
    _pressed = pressed;
    toggled.emit(pressed);
}

BaseButton::DrawMode BaseButton::draw_mode() const {
    if (_disabled) return DrawMode::DISABLED;
    bool down = _held || _pressed;
    // A held button shows PRESSED even under the pointer; HOVER_PRESSED is left for one that is
    // toggled on and merely hovered.
    if (down) return is_hovered() && !_held ? DrawMode::HOVER_PRESSED : DrawMode::PRESSED;
    return is_hovered() ? DrawMode::HOVER : DrawMode::NORMAL;
}

void BaseButton::press() {
    if (_disabled) return;
    if (_toggle_mode) {
        // The state changes before any signal, so listeners of both toggled and pressed read the
        // new value.
        _pressed = !_pressed;
        toggled.emit(_pressed);
    }
    on_pressed();
    pressed.emit();
}

bool BaseButton::gui_input(const InputEvent& event, Vector2 local) {
    // A disabled button still consumes mouse buttons, but lets other events go on.
    if (_disabled) return std::holds_alternative<MouseButtonEvent>(event);
    if (const auto* button = std::get_if<MouseButtonEvent>(&event)) {
        if (button->button != SDL_BUTTON_LEFT) return false;
        if (button->pressed) {
            _held = true;
            button_down.emit();
        } else if (_held) {
            _held = false;
            button_up.emit();
            // Releasing outside the button sends button_up without a press.
            if (has_point(local)) press();
        }
        return true;
    }
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        if (Gui::key_action(*key) != Gui::Action::ACCEPT || key->repeat) return false;
        if (key->pressed) press();
        return true;
    }
    if (const auto* pad = std::get_if<ControllerButtonEvent>(&event)) {
        if (Gui::button_action(*pad) != Gui::Action::ACCEPT) return false;
        if (pad->pressed) press();
        return true;
    }
    return false;
}

bool BaseButton::gui_shortcut(const KeyEvent& key) {
    if (!key.pressed || key.repeat || _disabled || !is_visible_in_tree()) return false;
    if (std::find(_shortcut.begin(), _shortcut.end(), key.key) == _shortcut.end()) return false;
    // A modal popup keeps the shortcuts of what lies beneath it.
    if (Gui* g = gui(); g && !g->in_scope(*this)) return false;
    press();
    return true;
}

void BaseButton::pointer_lost() {}

}  // namespace engine
