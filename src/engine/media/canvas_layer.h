#pragma once
// A layer of drawing with its own transform, drawn in order of its number.
// Canvas items below it draw on it. A layer that follows a camera is the
// world; one without is an overlay that the camera does not move.

#include <string>

#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/vector2.h"
#include "engine/media/camera_2d.h"
#include "engine/media/transform_2d.h"

namespace engine {

class CanvasLayer : public Node {
public:
    // Customary layer numbers; canvas items outside any layer draw at 0.
    static constexpr int WORLD = 0;
    static constexpr int OVERLAY = 10;
    static constexpr int TOP = 100;

    explicit CanvasLayer(std::string name = {}, int layer = WORLD) : Node(std::move(name)), _layer(layer) {}

    int layer() const { return _layer; }
    void set_layer(int layer) { _layer = layer; }
    Vector2 offset() const { return _offset; }
    void set_offset(Vector2 offset) { _offset = offset; }
    Vector2 scale() const { return _scale; }
    void set_scale(Vector2 scale) { _scale = scale; }

    // The camera whose view (shake included) this layer follows; none for a fixed layer.
    void set_camera(Camera2D* camera) { _camera = Handle<Camera2D>(camera); }
    Camera2D* camera() const { return _camera.get(); }

    // Layer coordinates to the screen.
    Transform2D view_transform() const;

private:
    int _layer = WORLD;
    Vector2 _offset;
    Vector2 _scale{1, 1};
    Handle<Camera2D> _camera;
};

}  // namespace engine
