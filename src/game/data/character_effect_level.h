#pragma once
// What an effect does at one hero level: its actions and optional charges.

#include <memory>
#include <vector>

#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectLevel {
public:
    // An action is addressed by a 4-bit index in the packed action event.
    static constexpr int MAX_ACTIONS = 16;

    std::vector<std::shared_ptr<const CharacterEffectAction>> actions;
    // Negative: no limit; 0 or more: the effect fires only while the hero has battle charges left.
    int charges = -1;

    bool has_charge_limit() const { return charges >= 0; }
};

}  // namespace game
