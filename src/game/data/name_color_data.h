#pragma once
// One name style: a rich-text format whose "%s" receives the player's name.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/data/enum_member.h"

namespace game {

class NameColorData {
public:
    enum Type : int { NONE = 0, GOLD = 1, EMBER = 2, FROST = 3, MEADOW = 4, RAINBOW = 5 };
    static constexpr std::array<EnumMember<Type>, 6> TYPE_MEMBERS{{
        {"NONE", Type::NONE},
        {"GOLD", Type::GOLD},
        {"EMBER", Type::EMBER},
        {"FROST", Type::FROST},
        {"MEADOW", Type::MEADOW},
        {"RAINBOW", Type::RAINBOW},
    }};
    friend constexpr std::span<const EnumMember<Type>> enum_members(Type) { return TYPE_MEMBERS; }

    Type type = Type::NONE;
    std::string display_text;

    std::string_view get_type_name() const { return enum_name<Type>(TYPE_MEMBERS, type); }
    // display_text with its first "%s" replaced by the name, never read as a
    // format string; the caller escapes the name for rich text beforehand.
    std::string format_name(std::string_view name) const;
};

}  // namespace game
