#pragma once
// The one way enumeration members are named. Content files and text keys name
// members by their fixed names; saves and packed values use the numbers.
// Each enumeration has one table, next to it: an array of names indexed by
// number for enumerations numbered 0 to N - 1, a list of (name, value) pairs
// for the others. Its class offers the pairs as enum_members(E), found by
// argument-dependent look-up; NumberedMembers derives them from an array.
// The content loader reaches them through EnumTraits.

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

// The (name, value) pairs of an array of names indexed by number, in number order; a
// number with an empty name has none.
template <typename E, const auto& NAMES>
struct NumberedMembers {
    static constexpr std::size_t COUNT = [] {
        std::size_t named = 0;
        for (std::string_view name : NAMES) named += name.empty() ? 0 : 1;
        return named;
    }();
    static constexpr std::array<EnumMember<E>, COUNT> TABLE = [] {
        std::array<EnumMember<E>, COUNT> table{};
        std::size_t next = 0;
        for (std::size_t i = 0; i < NAMES.size(); ++i) {
            if (!NAMES[i].empty()) table[next++] = {NAMES[i], static_cast<E>(i)};
        }
        return table;
    }();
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
