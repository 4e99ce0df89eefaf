/*
 * Turns pointer positions and left or right presses into a value within a range. Input goes
 * through set_value, which clamps, snaps and emits, while value_at and grabber_x convert between
 * pixels and values in opposite directions. _dragging links a press to the motion and release that
 * follow it.
 */
#include "engine/media/ui/slider.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/media/ui/gui.h"

namespace engine {

Slider::Slider(std::string name) : Control(std::move(name)) {
    set_focus_mode(FocusMode::ALL);
}

void Slider::set_range(double min, double max, double step) {
    _min = min;
    // A maximum below the minimum is raised to it, as std::clamp needs ordered bounds. A negative
    // step becomes 0, which turns snapping off.
    _max = std::max(min, max);
    _step = std::max(step, 0.0);
    set_value(_value);
}

void Slider::set_value(double value) {
    value = std::clamp(value, _min, _max);
    // Steps count from _min, not from zero. The second clamp matters when the range is no multiple
    // of the step: with 0 to 10 in steps of 4, 10 rounds to 12 and comes back to 10.
    if (_step > 0) value = std::clamp(_min + std::round((value - _min) / _step) * _step, _min, _max);
    if (value == _value) return;
    _value = value;
    value_changed.emit(_value);
}

double Slider::key_step() const {
    return _step > 0 ? _step : (_max - _min) / 20;
}

Vector2 Slider::content_minimum_size() const {
    return {GRABBER_WIDTH * 2, 24};
}

double Slider::value_at(float x) const {
    float track = std::max(size().x - GRABBER_WIDTH, 1.0f);
    // The grabber's centre follows the pointer, so half its width is taken off. At a width of 114
    // the track is 100, and x = 57 gives the middle of the range.
    double t = std::clamp((x - GRABBER_WIDTH / 2) / track, 0.0f, 1.0f);
    return _min + t * (_max - _min);
}

float Slider::grabber_x() const {
    // An empty range would divide by zero; the grabber then rests at the left.
    double t = _max > _min ? (_value - _min) / (_max - _min) : 0;
    return static_cast<float>(t * (size().x - GRABBER_WIDTH));
}

bool Slider::gui_input(const InputEvent& event, Vector2 local) {
    // A locked slider still consumes mouse buttons but ignores other events.
    if (!_editable) return std::holds_alternative<MouseButtonEvent>(event);
    if (const auto* button = std::get_if<MouseButtonEvent>(&event)) {
        if (button->button != SDL_BUTTON_LEFT) return false;
        if (button->pressed) {
            _dragging = true;
            set_value(value_at(local.x));
        } else if (_dragging) {
            _dragging = false;
            drag_ended.emit();
        }
        return true;
    }
    if (std::holds_alternative<MouseMotionEvent>(event)) {
        if (_dragging) set_value(value_at(local.x));
        return _dragging;
    }
    int direction = 0;
    if (const auto* key = std::get_if<KeyEvent>(&event); key && key->pressed) {
        Gui::Action action = Gui::key_action(*key);
        direction = action == Gui::Action::LEFT ? -1 : action == Gui::Action::RIGHT ? 1 : 0;
    } else if (const auto* pad = std::get_if<ControllerButtonEvent>(&event); pad && pad->pressed) {
        Gui::Action action = Gui::button_action(*pad);
        direction = action == Gui::Action::LEFT ? -1 : action == Gui::Action::RIGHT ? 1 : 0;
    }
    if (direction == 0) return false;
    // The press is consumed even when the value is already at the end of the range.
    set_value(_value + direction * key_step());
    return true;
}

void Slider::draw(DrawContext& context) {
    const Theme& t = theme();
    float track_h = 6;
    t.slider_track.draw(context, {GRABBER_WIDTH / 2, std::floor((size().y - track_h) / 2)},
                        {size().x - GRABBER_WIDTH, track_h});
    t.slider_grabber.draw(context, {grabber_x(), 0}, {GRABBER_WIDTH, size().y});
    draw_focus(context);
}

}  // namespace engine
