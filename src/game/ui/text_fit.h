#pragma once
// Shortens a text (a player's name) that does not fit its room: whole
// characters are dropped from the end and an ellipsis marks the cut. The
// widths come from the caller's own measure, so the rule runs without fonts.

#include <functional>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::string_view ELLIPSIS = "\u2026";

// The text as it stands when it fits in `width`; else its longest start (at a code point,
// trailing blanks dropped) followed by the ellipsis that fits, or the ellipsis alone.
std::string fit_to_width(std::string_view text, float width, const std::function<float(std::string_view)>& measure);

}  // namespace game
