/*
 * Maps a scroll value to a grabber on a vertical track and back again. grabber() derives its place
 * from the value, and gui_input() reverses that while dragging, emitting scrolled; set_value()
 * alone emits nothing.
 */
#include "engine/media/ui/scroll_bar.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

ScrollBar::ScrollBar(std::string name) : Control(std::move(name)) {}

void ScrollBar::set_range(float content, float page) {
    _content = std::max(content, 0.0f);
    _page = std::max(page, 0.0f);
    // Shorter content can leave the value too far down: with a page of 200, content shrinking from
    // 1000 to 500 pulls 800 back to 300.
    set_value(_value);
}

float ScrollBar::max_value() const {
    return std::max(_content - _page, 0.0f);
}

void ScrollBar::set_value(float value) {
    _value = std::clamp(value, 0.0f, max_value());
}

std::pair<float, float> ScrollBar::grabber() const {
    float track = size().y;
    if (_content <= 0 || max_value() <= 0) return {0, track};
    // A track of 200 showing 200 of 1000 gives a length of 40, if MIN_GRABBER allows; value 400 of
    // 800 then puts the top at 80. Capping the minimum at the track keeps the clamp bounds
    // ordered.
    float length = std::clamp(track * _page / _content, std::min(MIN_GRABBER, track), track);
    float top = (track - length) * (_value / max_value());
    return {top, length};
}

bool ScrollBar::gui_input(const InputEvent& event, Vector2 local) {
    auto [top, length] = grabber();
    float room = size().y - length;
    auto to_value = [&](float grabber_top) { return room > 0 ? grabber_top / room * max_value() : 0; };
    if (const auto* button = std::get_if<MouseButtonEvent>(&event)) {
        if (button->button != SDL_BUTTON_LEFT) return false;
        if (!button->pressed) {
            _dragging = false;
            return true;
        }
        // On the grabber: drag it from where it was taken; on the track: centre it there.
        _grab_offset = local.y >= top && local.y < top + length ? local.y - top : length / 2;
        _dragging = true;
        // A press on the grabber gives back its current top, so the value doesn't jump.
        set_value(to_value(local.y - _grab_offset));
        scrolled.emit(_value);
        return true;
    }
    if (std::holds_alternative<MouseMotionEvent>(event) && _dragging) {
        set_value(to_value(local.y - _grab_offset));
        scrolled.emit(_value);
        return true;
    }
    return false;
}

void ScrollBar::draw(DrawContext& context) {
    const Theme& t = theme();
    t.slider_track.draw(context, {}, size());
    auto [top, length] = grabber();
    t.slider_grabber.draw(context, {2, top}, {size().x - 4, length});
}

}  // namespace engine
