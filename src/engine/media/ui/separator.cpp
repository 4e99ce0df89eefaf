/*
 * Draws a line centred across its short side and asks for room only in that direction, leaving its
 * length to the layout.
 */
#include "engine/media/ui/separator.h"

#include <cmath>

#include "engine/media/draw_context.h"

namespace engine {

Separator::Separator(bool vertical, std::string name) : Control(std::move(name)), _vertical(vertical) {
    set_mouse_filter(MouseFilter::IGNORE);
}

void Separator::set_thickness(float thickness, float margin) {
    _thickness = thickness;
    _margin = margin;
    minimum_size_changed();
}

Vector2 Separator::content_minimum_size() const {
    // With the defaults, 2 + 2 * 2 = 6 pixels.
    float across = _thickness + 2 * _margin;
    return _vertical ? Vector2{across, 0} : Vector2{0, across};
}

void Separator::draw(DrawContext& context) {
    if (_vertical) {
        // Rounded down to a whole offset: 7 wide with a line of 2 gives 2, not 2.5.
        context.draw_rect({std::floor((size().x - _thickness) / 2), 0}, {_thickness, size().y}, _color);
    } else {
        context.draw_rect({0, std::floor((size().y - _thickness) / 2)}, {size().x, _thickness}, _color);
    }
}

}  // namespace engine
