#pragma once
// Name tables of enumerations numbered 0 to N - 1, indexed by number.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

// The number whose member name this is; none for a name the table does not hold.
template <std::size_t N>
constexpr std::optional<int> number_of_member(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

// The member name of a number; empty for a number outside the table.
template <std::size_t N>
constexpr std::string_view member_of_number(const std::array<std::string_view, N>& names, int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= N) return {};
    return names[static_cast<std::size_t>(number)];
}

}  // namespace game
