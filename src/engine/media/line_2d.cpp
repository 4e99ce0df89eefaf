/*
 * Draws the polyline in one colour, or with a gradient colour for each point.
 */
#include "engine/media/line_2d.h"

#include "engine/media/draw_context.h"

namespace engine {

void Line2D::on_draw(DrawContext& context) {
    if (_points.size() < 2) return;
    if (!_gradient) {
        context.draw_polyline(_points, _width, _color, _blend);
        return;
    }
    // The gradient runs along the length, not by point count.
    std::vector<float> along(_points.size(), 0.0f);
    for (size_t i = 1; i < _points.size(); ++i) along[i] = along[i - 1] + _points[i].distance_to(_points[i - 1]);
    float total = along.back();
    std::vector<Color> colors;
    colors.reserve(_points.size());
    // Points at x 0, 10 and 40 sample at 0, 0.25 and 1. If all points coincide the total is 0, and
    // each takes the colour at 0.
    for (float distance : along) colors.push_back(_gradient->sample(total > 0 ? distance / total : 0.0f));
    context.draw_polyline_colors(_points, colors, _width, _blend);
}

}  // namespace engine
