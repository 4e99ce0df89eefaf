#pragma once
// The one way enumeration members are named. Content files and text keys name
// members by their fixed names; saves and packed values use the numbers.
// Two forms of table: an array of names indexed by number, for enumerations
// numbered 0 to N - 1, and a list of (name, value) pairs for the others. The
// content loader reaches either through EnumTraits.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace game {

// The member name of a number; empty for a number outside the table.
template <std::size_t N>
constexpr std::string_view member_of_number(const std::array<std::string_view, N>& names, int64_t number) {
    if (number < 0 || static_cast<std::size_t>(number) >= N) return {};
    return names[static_cast<std::size_t>(number)];
}

// The number whose member name this is; none for a name the table does not hold.
template <std::size_t N>
constexpr std::optional<int> number_of_member(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

// The same as a member of E.
template <typename E, std::size_t N>
constexpr std::optional<E> member_from_name(const std::array<std::string_view, N>& names, std::string_view name) {
    if (auto number = number_of_member(names, name)) return static_cast<E>(*number);
    return std::nullopt;
}

template <typename E>
struct EnumMember {
    std::string_view name;
    E value;
};

// The member name of a value; empty when the value has no name in the table.
template <typename E>
constexpr std::string_view enum_name(std::span<const EnumMember<E>> members, E value) {
    for (const auto& m : members) {
        if (m.value == value) return m.name;
    }
    return {};
}

// The value of a member name; empty for a name the table does not hold.
template <typename E>
constexpr std::optional<E> enum_from_name(std::span<const EnumMember<E>> members, std::string_view name) {
    for (const auto& m : members) {
        if (m.name == name) return m.value;
    }
    return std::nullopt;
}

}  // namespace game
