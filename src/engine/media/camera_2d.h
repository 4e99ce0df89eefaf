#pragma once
// The view onto a world layer: which world point sits at the screen's top
// left, a zoom, and a decaying shake.

#include <string>

#include "engine/core/node.h"
#include "engine/core/vector2.h"
#include "engine/media/transform_2d.h"

namespace engine {

class Camera2D : public Node {
public:
    explicit Camera2D(std::string name = {}) : Node(std::move(name)) {}

    // The world point shown at the screen's top left when not shaking.
    Vector2 position() const { return _position; }
    void set_position(Vector2 position) { _position = position; }
    Vector2 zoom() const { return _zoom; }
    void set_zoom(Vector2 zoom) { _zoom = zoom; }

    // Shakes for `duration` seconds; each frame, with t the time left, the view
    // moves by (t / duration) * (intensity.x * sin(t * frequency.x),
    // intensity.y * sin(t * frequency.y)). A new shake replaces a running one.
    void shake(double duration, Vector2 intensity = {1, 1}, Vector2 frequency = {10, 10});
    void stop_shake();
    bool is_shaking() const { return _shake_left > 0; }
    // The shake's current displacement of the view.
    Vector2 shake_offset() const { return _shake_offset; }

    // World (layer) coordinates to screen coordinates.
    Transform2D view_transform() const;

protected:
    void process(double delta) override;

private:
    Vector2 _position;
    Vector2 _zoom{1, 1};
    double _shake_duration = 0;
    double _shake_left = 0;
    Vector2 _shake_intensity{1, 1};
    Vector2 _shake_frequency{10, 10};
    Vector2 _shake_offset;
};

}  // namespace engine
