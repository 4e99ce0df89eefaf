#pragma once
// Name tables of enumerations. Content files and text keys name members by
// their fixed names; saves and packed values use the numbers.

#include <optional>
#include <span>
#include <string_view>

namespace game {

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
