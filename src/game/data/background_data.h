#pragma once
// One battle arena. RANDOM stands for a random unlocked arena per battle.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/data/enum_member.h"

namespace game {

class BackgroundData {
public:
    enum Type : int { RANDOM = 0, DUNGEON = 1, SPACE = 2, DEEP_SEA = 3, CORAL_REEF = 4, DESERT = 5, SNOWY = 7 };
    static constexpr std::array<EnumMember<Type>, 7> TYPE_MEMBERS{{
        {"RANDOM", Type::RANDOM},
        {"DUNGEON", Type::DUNGEON},
        {"SPACE", Type::SPACE},
        {"DEEP_SEA", Type::DEEP_SEA},
        {"CORAL_REEF", Type::CORAL_REEF},
        {"DESERT", Type::DESERT},
        {"SNOWY", Type::SNOWY},
    }};
    friend constexpr std::span<const EnumMember<Type>> enum_members(Type) { return TYPE_MEMBERS; }

    Type type = Type::DUNGEON;
    std::string icon;        // asset path, large preview
    std::string icon_small;  // asset path, small preview
    int unlock_level = 0;
    std::string background_scene;  // asset path of the scene behind the grids

    std::string_view get_type_name() const { return enum_name<Type>(TYPE_MEMBERS, type); }
    // From its unlock level on; a locked one says AvatarData::LOCKED_TEXT.
    bool is_available(int player_level) const { return player_level >= unlock_level; }
};

}  // namespace game
