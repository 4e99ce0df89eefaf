/*
 * Turns a controller or keyboard accept into one signal; other events are left unused, while an
 * accept's release is taken as well as its press.
 */
#include "game/shop/views/accept_input.h"

#include "engine/media/ui/gui.h"

namespace game {

bool take_accept(const engine::InputEvent& event, engine::Signal<>& accepted) {
    bool pressed = false;
    if (const auto* pad = std::get_if<engine::ControllerButtonEvent>(&event)) {
        if (engine::Gui::button_action(*pad) != engine::Gui::Action::ACCEPT) return false;
        pressed = pad->pressed;
    } else if (const auto* key = std::get_if<engine::KeyEvent>(&event)) {
        // Key repeats are refused, so holding the key announces once.
        if (engine::Gui::key_action(*key) != engine::Gui::Action::ACCEPT || key->repeat) return false;
        pressed = key->pressed;
    } else {
        return false;
    }
    if (pressed) accepted.emit();
    return true;
}

}  // namespace game
