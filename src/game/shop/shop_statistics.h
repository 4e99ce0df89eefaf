#pragma once
// What the shop counts in the player's statistics: every hero bought and every
// item, level-up reward and relic taken. The player profile implements it; tests and tools
// may count or leave it out.

#include "game/data/character_data.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/data/relics/relic_data.h"
#include "game/data/shop_items/shop_item.h"

namespace game {

class ShopStatistics {
public:
    virtual ~ShopStatistics() = default;
    virtual void bought_hero(const CharacterData& hero) = 0;
    virtual void bought_item(const ShopItem& item) = 0;
    virtual void bought_reward(const LevelUpReward& reward) = 0;
    virtual void bought_relic(const RelicData& relic) = 0;
};

}  // namespace game
