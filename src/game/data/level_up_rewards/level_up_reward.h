#pragma once
// One reward the player may choose when a hero levels up: a named, rated
// effect action applied once to a hero of the squad.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/character_effect_action.h"
#include "game/data/level_up_rewards/levelup_reward_category.h"
#include "game/data/rarity.h"

namespace game {

class Character;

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

    // The folder of the economy rewards that only the full game offers, not the demo.
    static constexpr std::string_view FULL_GAME_FOLDER = "rewards/economy_full";
    bool is_full_game_only() const;

    using Translate = std::function<std::string(std::string_view)>;

    // The saved form of a reward made in a run; its effect changes stats.
    nlohmann::ordered_json to_dict() const;
    // A reward rebuilt from to_dict's form, with a fresh stat change and a
    // filter at its defaults; null (logged) when the category, the rarity or
    // either modifier is missing or not what a drawn stats reward holds.
    static std::shared_ptr<LevelUpReward> new_from_dict(const nlohmann::json& dict);

    // The text to show, in tooltip mark-up. `grid` is the player's grid in
    // slot order; experience rewards list the heroes their filter accepts.
    // No `translate` leaves texts as they are.
    std::string get_description(const Translate& translate, const std::vector<const Character*>& grid) const;
};

}  // namespace game
