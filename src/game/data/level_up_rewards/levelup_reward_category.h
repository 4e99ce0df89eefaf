#pragma once
// The three groups of level-up rewards, each with its category icon.

#include <array>
#include <span>
#include <string_view>

#include "game/data/enum_member.h"

namespace game {

class LevelupRewardCategory {
public:
    enum Value : int { STATS = 0, ECONOMY = 1, STACKS = 2 };
    static constexpr int COUNT = 3;
    static constexpr std::array<EnumMember<Value>, COUNT> MEMBERS{{
        {"STATS", STATS},
        {"ECONOMY", ECONOMY},
        {"STACKS", STACKS},
    }};
    friend constexpr std::span<const EnumMember<Value>> enum_members(Value) { return MEMBERS; }

    // 12 x 12 icons drawn at three times scale, as paths under assets/.
    static constexpr std::array<std::string_view, COUNT> ICONS = {
        "sprites/icons/counters/health.png",
        "sprites/icons/counters/coins.png",
        "sprites/icons/armor.png",
    };
};

}  // namespace game
