/*
 * Puts a disabled button above a progress bar and enables it once the timer is ready. Each frame
 * process advances the timer and copies its progress to the bar.
 */
#include "game/ui/views/delayed_button.h"

#include <utility>

namespace game {

DelayedButton::DelayedButton(ButtonFeedback* feedback, double delay, std::string text)
    : engine::BoxContainer(true), _timer(delay) {
    set_name("delayed_button");
    set_separation(6);
    _button = emplace_child<CustomButton>(std::move(text), feedback, "button");
    _button->set_focus_mode(FocusMode::ALL);
    _button->set_custom_minimum_size({240, 56});
    _button->set_disabled(true);
    _button->pressed.connect([this] { button_pressed.emit(); }).detach();
    _bar = emplace_child<engine::ProgressBar>();
    _bar->set_custom_minimum_size({240, 10});
    _bar->set_range(0, 100);
    _bar->set_background_style(engine::StyleBox::flat(engine::Color(0.05f, 0.05f, 0.08f)));
    _bar->set_fill_style(engine::StyleBox::flat(engine::Color(0.55f, 0.75f, 0.95f)));
}

void DelayedButton::process(double delta) {
    engine::BoxContainer::process(delta);
    // The hidden bar marks the switch as done. Testing the timer alone would return too early on
    // the very frame in which a ready timer still has to enable the button.
    if (_timer.is_ready() && !_bar->visible()) return;
    _timer.advance(delta, is_visible_in_tree());
    _bar->set_value(_timer.progress());
    if (_timer.is_ready()) {
        _bar->hide();
        _button->set_disabled(false);
    }
}

}  // namespace game
