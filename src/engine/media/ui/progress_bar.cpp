/*
 * Keeps a value inside a range and draws its share as a fill over the left part of the background.
 * Both setters end in the same clamp, so ratio() stays between 0 and 1.
 */
#include "engine/media/ui/progress_bar.h"

#include <algorithm>

namespace engine {

ProgressBar::ProgressBar(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::PASS);
}

void ProgressBar::set_range(double min, double max) {
    _min = min;
    // A max below min is raised to min, since std::clamp needs ordered bounds.
    _max = std::max(min, max);
    // Clamps the old value again: 80 becomes 50 when the range shrinks to 0 to 50.
    set_value(_value);
}

void ProgressBar::set_value(double value) {
    _value = std::clamp(value, _min, _max);
}

double ProgressBar::ratio() const {
    // An empty range would divide by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0;
}

Vector2 ProgressBar::content_minimum_size() const {
    return (_background ? *_background : theme().progress_background).minimum_size();
}

void ProgressBar::draw(DrawContext& context) {
    const Theme& t = theme();
    (_background ? *_background : t.progress_background).draw(context, {}, size());
    float width = static_cast<float>(size().x * ratio());
    if (width > 0) (_fill ? *_fill : t.progress_fill).draw(context, {}, {width, size().y});
}

}  // namespace engine
