#pragma once
// The sparkle of a discounted offer, hero or item: one picture whose
// brightness pulses over time.

#include <cmath>
#include <string_view>

namespace game {

inline constexpr std::string_view DISCOUNT_SPARKLE = "sprites/icons/interface/crown.png";

// The sparkle's alpha `seconds` into its pulse.
inline float discount_pulse(double seconds) {
    return 0.6f + 0.4f * static_cast<float>(std::sin(seconds * 6.0));
}

}  // namespace game
