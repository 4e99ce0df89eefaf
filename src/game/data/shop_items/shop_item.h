#pragma once
// An item sold in the shop: a level-up reward with a price. is_frozen and
// discount belong to the copy that the shop offers, never to content.

#include <algorithm>

#include "game/data/level_up_rewards/level_up_reward.h"

namespace game {

class ShopItem : public LevelUpReward {
public:
    int price = 1;
    bool is_frozen = false;
    int discount = 0;

    // The buy cost: the price after its discount, never below 0.
    int get_prize() const { return std::max(0, price - discount); }
};

}  // namespace game
