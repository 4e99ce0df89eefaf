#pragma once
// A colour with straight (not premultiplied) alpha, channels as floats in 0..1.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color from_rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color transparent() { return {1, 1, 1, 0}; }

    // Channel-wise arithmetic, so colours interpolate like any other value.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(double s) const { return {float(r * s), float(g * s), float(b * s), float(a * s)}; }
    // Modulation: a tint applied to another colour.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Color lerp(Color to, double t) const { return *this + (to - *this) * t; }
    constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
    // Channel as a byte, clamped and rounded.
    static uint8_t to_byte(float channel) { return uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }
    bool is_equal_approx(Color o, float epsilon = 1e-5f) const {
        return std::fabs(r - o.r) <= epsilon && std::fabs(g - o.g) <= epsilon && std::fabs(b - o.b) <= epsilon &&
               std::fabs(a - o.a) <= epsilon;
    }
};

}  // namespace engine
