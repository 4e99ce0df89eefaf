/*
 * Holds the points, width, colouring and blend mode of a polyline node. The setters only store
 * values, which on_draw() reads at each draw, so a change shows the next time the node is drawn.
 */
#pragma once
// A thick polyline through points in the node's coordinates.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/media/color_ramp.h"
#include "engine/media/node_2d.h"
#include "engine/media/renderer.h"

namespace engine {

class Line2D : public Node2D {
public:
    explicit Line2D(std::string name = {}) : Node2D(std::move(name)) {}

    const std::vector<Vector2>& points() const { return _points; }
    // Taken by value and moved in, so a caller can hand over its list without a copy.
    void set_points(std::vector<Vector2> points) { _points = std::move(points); }
    void add_point(Vector2 point) { _points.push_back(point); }
    void clear_points() { _points.clear(); }
    size_t point_count() const { return _points.size(); }

    float width() const { return _width; }
    void set_width(float width) { _width = width; }
    Color color() const { return _color; }
    void set_color(Color color) { _color = color; }
    // Colours along the line, from its first point (0) to its last (1); replaces the colour.
    void set_gradient(std::optional<ColorRamp> gradient) { _gradient = std::move(gradient); }
    const std::optional<ColorRamp>& gradient() const { return _gradient; }
    Renderer::Blend blend() const { return _blend; }
    void set_blend(Renderer::Blend blend) { _blend = blend; }

protected:
    void on_draw(DrawContext& context) override;

private:
    std::vector<Vector2> _points;
    float _width = 10;
    Color _color = Color::white();
    // While set, on_draw() passes over _color, which keeps its value; setting std::nullopt brings
    // the plain colour back.
    std::optional<ColorRamp> _gradient;
    Renderer::Blend _blend = Renderer::Blend::NORMAL;
};

}  // namespace engine
