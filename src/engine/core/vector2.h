/*
 * Value type whose operators return new vectors, with the compound forms built on them. Components
 * are floats, while scalar factors are doubles whose results are narrowed back to float.
 */
#pragma once
// A 2D vector of floats: positions, sizes, scales and offsets.

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    // Works per component and is not a dot product: (2, 3) * (4, 5) is (8, 15).
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator*(double s) const { return {float(x * s), float(y * s)}; }
    constexpr Vector2 operator/(double s) const { return {float(x / s), float(y / s)}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(double s) { return *this = *this * s; }
    // Compares exactly; is_equal_approx() tolerates rounding errors.
    constexpr bool operator==(const Vector2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float length_squared() const { return x * x + y * y; }
    constexpr float dot(Vector2 o) const { return x * o.x + y * o.y; }
    // Unit vector in the same direction; the zero vector stays zero.
    Vector2 normalized() const {
        const float l = length();
        return l > 0.0f ? Vector2{x / l, y / l} : Vector2{};
    }
    float distance_to(Vector2 o) const { return (o - *this).length(); }
    // Angle from the positive x axis, in radians.
    float angle() const { return std::atan2(y, x); }
    // A positive angle turns the x axis towards the y axis: (1, 0) rotated by pi/2 is about (0,
    // 1).
    Vector2 rotated(float radians) const {
        const float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // t is not clamped: from (0, 0) to (10, 0), 0.5 gives (5, 0) and 1.5 gives (15, 0).
    constexpr Vector2 lerp(Vector2 to, double t) const { return *this + (to - *this) * t; }
    // The tolerance is absolute and applies to each component, whatever the size of the
    // coordinates.
    bool is_equal_approx(Vector2 o, float epsilon = 1e-5f) const {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }
};

constexpr Vector2 operator*(double s, Vector2 v) {
    return v * s;
}

}  // namespace engine
