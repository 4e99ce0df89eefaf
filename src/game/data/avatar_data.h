#pragma once
// One avatar the player may choose. The type number is stored in the profile
// and travels with squads, so the numbering is fixed.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/data/enum_member.h"

namespace game {

class AvatarData {
public:
    enum Type : int { PLATFORM = 0, DEFAULT = 2, DOC = 3, LIZARD = 4 };
    static constexpr std::array<EnumMember<Type>, 4> TYPE_MEMBERS{{
        {"PLATFORM", Type::PLATFORM},
        {"DEFAULT", Type::DEFAULT},
        {"DOC", Type::DOC},
        {"LIZARD", Type::LIZARD},
    }};
    friend constexpr std::span<const EnumMember<Type>> enum_members(Type) { return TYPE_MEMBERS; }

    Type type = Type::PLATFORM;
    std::string icon;  // asset path
    int unlock_level = 0;

    // Shown on a locked avatar or background, the level filled in.
    static constexpr std::string_view LOCKED_TEXT = "Unlocked at player level {level}";

    std::string_view get_type_name() const { return enum_name<Type>(TYPE_MEMBERS, type); }
    // The platform's picture always; any other from its unlock level on.
    bool is_available(int player_level) const { return type == PLATFORM || player_level >= unlock_level; }
};

}  // namespace game
