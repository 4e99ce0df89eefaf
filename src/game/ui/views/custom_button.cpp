/*
 * Passes a button's presses and releases on to ButtonFeedback, which may be null.
 */
#include "game/ui/views/custom_button.h"

#include <utility>

namespace game {

CustomButton::CustomButton(std::string text, ButtonFeedback* feedback, std::string name)
    : engine::Button(std::move(text), std::move(name)), _feedback(feedback) {
    // Both lambdas call virtual handlers, so a subclass's override is what runs.
    _connections += mouse_exited.connect([this] { on_mouse_exited(); });
    _connections += button_up.connect([this] { on_button_up(); });
}

void CustomButton::on_pressed() {
    // A null sound tells the feedback that none was set.
    if (_feedback) _feedback->pressed(_sound_on_pressed ? &*_sound_on_pressed : nullptr);
}

void CustomButton::on_mouse_exited() {
    if (_feedback) _feedback->released();
}

void CustomButton::on_button_up() {
    if (_feedback) _feedback->released();
}

}  // namespace game
