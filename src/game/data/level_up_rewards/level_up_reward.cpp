/*
 * Saves and restores stats rewards drawn in a run and builds the text shown for a reward. to_dict
 * and new_from_dict share one set of keys, so a key renamed in one must be renamed in the other.
 * The concrete class of the effect steers the work: get_description tries one dynamic_cast after
 * another, and an effect that matches none of them, a stat change included, gets its description
 * back untranslated. Elsewhere the text is translated before its placeholders are filled, because
 * the unfilled text is what gets looked up.
 */
#include "game/data/level_up_rewards/level_up_reward.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_gain_income.h"
#include "game/data/actions/character_effect_action_gain_reroll.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/buff_stack.h"
#include "game/data/character.h"
#include "game/data/character_filter.h"

namespace game {

namespace {

// Every "{name}" in the text becomes `value`.
void replace_placeholder(std::string& text, std::string_view name, std::string_view value) {
    const std::string key = "{" + std::string(name) + "}";
    // The search resumes behind the inserted value, so a value that contains the key itself cannot
    // make the loop run forever.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
}

// The whole part of a modifier, as shown in texts.
std::string whole(double value) {
    // The cast drops the fraction toward zero: 2.9 gives "2" and -0.5 gives "0".
    return std::to_string(static_cast<int64_t>(value));
}

std::string lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the step through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool LevelUpReward::is_full_game_only() const {
    // The length test keeps the index of the slash inside the string. The slash itself stops a
    // sibling folder such as "rewards/economy_full_x" from matching by prefix alone.
    return content_path.size() > FULL_GAME_FOLDER.size() && content_path.starts_with(FULL_GAME_FOLDER) &&
           content_path[FULL_GAME_FOLDER.size()] == '/';
}

nlohmann::ordered_json LevelUpReward::to_dict() const {
    // A null effect gives a null cast too and trips the assert. The 0.0 fallbacks below count only
    // where execution goes on past it.
    const auto* stats = dynamic_cast<const CharacterEffectActionChangeStats*>(effect.get());
    ENGINE_ASSERT(stats != nullptr, "only rewards that change stats have a saved form");
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    dict["category"] = static_cast<int>(category);
    dict["rarity"] = static_cast<int>(rarity);
    dict["description"] = description;
    dict["attack_modifier"] = stats ? stats->attack_modifier : 0.0;
    dict["health_modifier"] = stats ? stats->health_modifier : 0.0;
    return dict;
}

std::shared_ptr<LevelUpReward> LevelUpReward::new_from_dict(const nlohmann::json& dict) {
    if (!dict.is_object()) return nullptr;
    namespace fields = engine::json_fields;
    const int64_t read_category = fields::integer_or(dict, "category", LevelupRewardCategory::STATS);
    const int64_t read_rarity = fields::integer_or(dict, "rarity", Rarity::COMMON);
    auto attack = dict.find("attack_modifier");
    auto health = dict.find("health_modifier");
    // The 64-bit rarity is compared with its narrowed self because 4294967296 would narrow to 0
    // and pass as COMMON. Both modifiers are tested against end() before they are dereferenced.
    if (read_category < 0 || read_category >= LevelupRewardCategory::COUNT ||
        !Rarity::is_valid(static_cast<int>(read_rarity)) || read_rarity != static_cast<int>(read_rarity) ||
        attack == dict.end() || !attack->is_number() || health == dict.end() || !health->is_number()) {
        engine::log::warning("save", "Not a drawn stats reward: {}", dict.dump());
        return nullptr;
    }
    // name, icon and content_path are not part of the saved form and stay empty here.
    auto reward = std::make_shared<LevelUpReward>();
    reward->category = static_cast<LevelupRewardCategory::Value>(read_category);
    reward->rarity = static_cast<Rarity::Value>(read_rarity);
    // Unlike the modifiers, a missing or non-text description is tolerated and leaves the text
    // empty.
    if (auto text = dict.find("description"); text != dict.end() && text->is_string()) {
        reward->description = text->get<std::string>();
    }
    auto action = std::make_shared<CharacterEffectActionChangeStats>();
    action->attack_modifier = attack->get<double>();
    action->health_modifier = health->get<double>();
    action->filter = std::make_shared<CharacterFilter>();
    reward->effect = std::move(action);
    return reward;
}

std::string LevelUpReward::get_description(const Translate& translate,
                                           const std::vector<const Character*>& grid) const {
    auto tr = [&](std::string_view text) { return translate ? translate(text) : std::string(text); };
    const CharacterEffectAction* action = effect.get();
    // An amount shown in place of "{amount}".
    auto with_amount = [&](double amount_modifier) {
        std::string text = tr(description);
        replace_placeholder(text, "amount", whole(amount_modifier));
        return text;
    };
    if (const auto* stack = dynamic_cast<const CharacterEffectActionChangeStack*>(action)) {
        std::string text = tr(description);
        // An amount of 2 with the title "Armor" would give "+2 {armor}"; these braces stay in the
        // result as mark-up.
        replace_placeholder(
            text, "stack",
            "+" + whole(stack->amount_modifier) + " {" + lower(BuffStack::get_title(stack->buff_type)) + "}");
        return text;
    }
    if (const auto* coins = dynamic_cast<const CharacterEffectActionCoinGain*>(action)) {
        return with_amount(coins->amount_modifier);
    }
    if (const auto* reroll = dynamic_cast<const CharacterEffectActionGainReroll*>(action)) {
        return with_amount(reroll->amount_modifier);
    }
    if (const auto* experience = dynamic_cast<const CharacterEffectActionIncreaseExperience*>(action)) {
        std::string text = tr(description);
        const CharacterFilter* filter = experience->filter.get();
        // The highest rarity the filter allows; LEGENDARY when it allows none.
        static constexpr std::pair<int, Rarity::Value> BITS[] = {
            {CharacterFilter::LEGENDARY, Rarity::LEGENDARY}, {CharacterFilter::EPIC, Rarity::EPIC},
            {CharacterFilter::RARE, Rarity::RARE},           {CharacterFilter::UNCOMMON, Rarity::UNCOMMON},
            {CharacterFilter::COMMON, Rarity::COMMON},
        };
        Rarity::Value highest = Rarity::LEGENDARY;
        // The table runs from the highest tier down, so the first hit decides: a filter of COMMON
        // and RARE stops at RARE. Without a filter no bit matches.
        for (const auto& [bit, value] : BITS) {
            if (filter && (filter->rarities & bit) != 0) {
                highest = value;
                break;
            }
        }
        replace_placeholder(text, "rarity",
                            "[rarity:" + std::string(Rarity::MEMBER_NAMES[static_cast<size_t>(highest)]) + "]");
        text += "\n" + tr("Eligible:");
        for (const Character* hero : grid) {
            // Null entries of the grid are skipped; without a filter, every hero present is
            // listed.
            if (!hero || (filter && !filter->test_character(hero))) continue;
            text += " [cd:" + std::string(hero->data->get_type_name()) + ":" + std::to_string(hero->get_level()) + "] ";
        }
        return text;
    }
    if (const auto* income = dynamic_cast<const CharacterEffectActionGainIncome*>(action)) {
        return with_amount(income->amount_modifier);
    }
    // Stats rewards: the mark-up translates them when shown.
    return description;
}

}  // namespace game
