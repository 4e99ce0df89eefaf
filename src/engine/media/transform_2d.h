#pragma once
// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
// a * b applies b first, then a.

#include <cmath>

#include "engine/core/vector2.h"

namespace engine {

struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform2D translation(Vector2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static Transform2D rotation(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }
    static Transform2D scaling(Vector2 scale) { return {scale.x, 0, 0, scale.y, 0, 0}; }
    // Scale, then rotate, then move: the transform of a node at `position`.
    static Transform2D from(Vector2 position, float radians, Vector2 scale) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    Transform2D operator*(const Transform2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 xform(Vector2 v) const { return {a * v.x + c * v.y + tx, b * v.x + d * v.y + ty}; }
    // The linear part only (directions, sizes).
    Vector2 basis_xform(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Vector2 origin() const { return {tx, ty}; }
    float determinant() const { return a * d - b * c; }
    // The inverse; a transform that flattens everything (scale 0) inverts to identity-like zeros.
    Transform2D inverse() const {
        float det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float id = 1.0f / det;
        Transform2D r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    // Angle of the x axis after the transform.
    float rotation_angle() const { return std::atan2(b, a); }
    bool is_equal_approx(const Transform2D& o, float epsilon = 1e-4f) const {
        return std::fabs(a - o.a) <= epsilon && std::fabs(b - o.b) <= epsilon && std::fabs(c - o.c) <= epsilon &&
               std::fabs(d - o.d) <= epsilon && std::fabs(tx - o.tx) <= epsilon && std::fabs(ty - o.ty) <= epsilon;
    }
};

}  // namespace engine
