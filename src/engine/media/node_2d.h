#pragma once
// A canvas item with a position, rotation, scale (negative to mirror) and a
// pivot that rotation and scale turn around.

#include <string>

#include "engine/core/vector2.h"
#include "engine/media/canvas_item.h"

namespace engine {

class Node2D : public CanvasItem {
public:
    explicit Node2D(std::string name = {}) : CanvasItem(std::move(name)) {}

    Vector2 position() const { return _position; }
    void set_position(Vector2 position) { _position = position; }
    // Radians, clockwise on screen (y grows downwards).
    float rotation() const { return _rotation; }
    void set_rotation(float radians) { _rotation = radians; }
    float rotation_degrees() const;
    void set_rotation_degrees(float degrees);
    Vector2 scale() const { return _scale; }
    void set_scale(Vector2 scale) { _scale = scale; }
    // Point in local coordinates that stays put while rotating and scaling.
    Vector2 pivot() const { return _pivot; }
    void set_pivot(Vector2 pivot) { _pivot = pivot; }

    Transform2D local_transform() const override;

    // Position in the coordinates of the canvas layer.
    Vector2 global_position() const;
    void set_global_position(Vector2 position);
    // Between this node's coordinates and its layer's.
    Vector2 to_global(Vector2 local) const { return global_transform().xform(local); }
    Vector2 to_local(Vector2 global) const { return global_transform().inverse().xform(global); }

private:
    Transform2D parent_global_transform() const;

    Vector2 _position;
    float _rotation = 0;
    Vector2 _scale{1, 1};
    Vector2 _pivot;
};

}  // namespace engine
