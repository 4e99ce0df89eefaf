#pragma once
// Linear interpolation for anything a tween animates: numbers (integers round
// to the nearest), and any type with +, - and * by a real (Vector2, Color).

#include <cmath>
#include <type_traits>

namespace engine {

template <typename T>
T interpolate(const T& from, const T& to, double t) {
    if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(std::llround(static_cast<double>(from) + (static_cast<double>(to) - from) * t));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(from + (to - from) * t);
    } else {
        return from + (to - from) * t;
    }
}

}  // namespace engine
