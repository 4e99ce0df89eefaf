/*
 * Builds a node's transform and converts positions through the parent's global transform, or the
 * identity when the parent is no canvas item.
 */
#include "engine/media/node_2d.h"

#include <numbers>

namespace engine {

float Node2D::rotation_degrees() const {
    return _rotation * 180.0f / std::numbers::pi_v<float>;
}

void Node2D::set_rotation_degrees(float degrees) {
    _rotation = degrees * std::numbers::pi_v<float> / 180.0f;
}

Transform2D Node2D::local_transform() const {
    Transform2D t = Transform2D::from(_position + _pivot, _rotation, _scale);
    if (_pivot == Vector2{}) return t;
    // Moves the pivot to the origin before scaling and rotating. With position (100, 0), pivot
    // (10, 0) and scale 2, the pivot lands at 110 and the local origin at 90.
    return t * Transform2D::translation(-_pivot);
}

Transform2D Node2D::parent_global_transform() const {
    const auto* item = dynamic_cast<const CanvasItem*>(parent());
    return item ? item->global_transform() : Transform2D{};
}

Vector2 Node2D::global_position() const {
    return parent_global_transform().xform(_position);
}

void Node2D::set_global_position(Vector2 position) {
    _position = parent_global_transform().inverse().xform(position);
}

}  // namespace engine
