/*
 * Builds known game content in code, so that tests can rely on its exact types, order and numbers.
 * run_content puts a ContentSet together from the small helpers and returns it by value; each call
 * makes new objects, so a change to one set does not reach another. Within a set, the deck and the
 * character list share the same hero objects. Portraits are added separately, by passing a set to
 * add_portraits.
 */
#pragma once
// A small content set for run tests: ten heroes of each rarity (types 1 to
// 50 in order, COMMON first), one hero of type 60 outside every deck, a
// built-in "Default" deck holding the fifty, two relics, two shop items (one
// that changes stats) and two rewards from content.

#include <memory>
#include <string>
#include <utility>

#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/avatar_data.h"
#include "game/data/character_data.h"
#include "game/data/character_effect_action.h"
#include "game/data/content/content_set.h"
#include "game/data/deck.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/data/relics/relic_data.h"
#include "game/data/shop_items/shop_item.h"

namespace test_support {

inline std::shared_ptr<game::CharacterData> make_hero(int type, game::Rarity::Value rarity) {
    auto hero = std::make_shared<game::CharacterData>();
    hero->type = static_cast<game::CharacterData::Type>(type);
    hero->name = std::string(game::CharacterData::type_name(type));
    hero->rarity = rarity;
    // Health and attack follow from the type number alone: health runs from 3 to 6, attack from 1
    // to 3. Type 7 gets 3 + 3 = 6 health and 1 + 1 = 2 attack.
    hero->health = 3 + type % 4;
    hero->attack = 1 + type % 3;
    return hero;
}

// A stat change of the given amounts.
inline std::shared_ptr<game::CharacterEffectActionChangeStats> stats_action(double attack, double health) {
    auto action = std::make_shared<game::CharacterEffectActionChangeStats>();
    action->attack_modifier = attack;
    action->health_modifier = health;
    return action;
}

inline std::shared_ptr<game::RelicData> make_relic(std::string name, game::Relics::Type type) {
    auto relic = std::make_shared<game::RelicData>();
    relic->name = std::move(name);
    relic->type = type;
    return relic;
}

inline game::ContentSet run_content() {
    game::ContentSet content;
    for (int type = 1; type <= 50; ++type) {
        // Integer division gives ten types in a row the same rarity value: 1 to 10 give 0, 11 to
        // 20 give 1, 41 to 50 give 4. Type 1 has to stay in front, since run_lookup falls back to
        // the first hero.
        content.characters.push_back(make_hero(type, static_cast<game::Rarity::Value>((type - 1) / 10)));
    }
    // Added after the loop so that it sits at index 50, just past the range the deck takes.
    content.characters.push_back(make_hero(60, game::Rarity::EPIC));
    auto deck = std::make_shared<game::Deck>();
    deck->title = "Default";
    deck->type = game::CharacterData::KNIGHT;
    deck->characters.assign(content.characters.begin(), content.characters.begin() + 50);
    deck->update_per_rarity();
    content.decks.push_back(deck);
    content.relics = {make_relic("Lucky Charm", game::Relics::HIGHER_RARITY),
                      make_relic("Coupon", game::Relics::FREE_PURCHASE)};
    auto potion = std::make_shared<game::ShopItem>();
    potion->name = "Potion";
    potion->rarity = game::Rarity::UNCOMMON;
    potion->price = 2;
    // The action is of the stat-changing kind, but both its amounts are zero.
    potion->effect = stats_action(0, 0);
    auto bomb = std::make_shared<game::ShopItem>();
    bomb->name = "Bomb";
    bomb->effect = std::make_shared<game::CharacterEffectAction>();
    content.shop_items = {potion, bomb};
    auto coins = std::make_shared<game::LevelUpReward>();
    coins->name = "Coins";
    coins->category = game::LevelupRewardCategory::ECONOMY;
    coins->content_path = "rewards/economy/coins.json";
    auto armor = std::make_shared<game::LevelUpReward>();
    armor->name = "Armor";
    armor->category = game::LevelupRewardCategory::STACKS;
    armor->content_path = "rewards/stacks/armor.json";
    content.rewards = {coins, armor};
    return content;
}

// The default, the lizard and the platform's portrait, for the player panels' tests.
inline void add_portraits(game::ContentSet& content) {
    // The string literals decay to const char* inside std::pair, so all entries have one type, as
    // the braced list requires. A second call on the same set appends the portraits again.
    for (auto [type, icon] : {std::pair{game::AvatarData::DEFAULT, "sprites/avatars/default.png"},
                              std::pair{game::AvatarData::LIZARD, "sprites/avatars/lizard.png"},
                              std::pair{game::AvatarData::PLATFORM, ""}}) {
        auto avatar = std::make_shared<game::AvatarData>();
        avatar->type = type;
        avatar->icon = icon;
        content.avatars.push_back(avatar);
    }
}

}  // namespace test_support
