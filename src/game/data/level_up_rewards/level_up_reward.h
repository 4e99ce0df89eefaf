#pragma once
// One reward the player may choose when a hero levels up: a named, rated
// effect action applied once to a hero of the squad.

#include <memory>
#include <string>

#include "game/data/character_effect_action.h"
#include "game/data/level_up_rewards/levelup_reward_category.h"
#include "game/data/rarity.h"

namespace game {

class LevelUpReward {
public:
    std::string name;  // with the rarity, the key of its statistics counter
    LevelupRewardCategory::Value category = LevelupRewardCategory::STATS;
    Rarity::Value rarity = Rarity::COMMON;
    std::string description;  // with placeholders filled when shown
    std::shared_ptr<const CharacterEffectAction> effect;
    std::string icon;  // asset path; optional

    // The content file it was loaded from ("rewards/stats/small.json"); the
    // saved run names unchanged offers by it. Empty for rewards made in a run.
    std::string content_path;
};

}  // namespace game
