#pragma once
// What an item's view shows of its effect: the amount, the attack beside it
// for items that raise both stats, and which picture stands for the effect.

#include <string>

#include "game/data/shop_items/shop_item.h"

namespace game {

struct ShopItemLook {
    enum class Picture { HEALTH, ATTACK, HEALTH_ATTACK, STACK, EXPERIENCE, CHARGES, DAMAGE, OTHER };

    // The whole-number part of the effect's amount: health for stat items, 0 for other kinds.
    int amount = 0;
    // Shown beside the amount only for items that raise both attack and health.
    int attack = 0;
    bool shows_attack = false;
    Picture picture = Picture::OTHER;
    // The picture's asset path: the item's own, else the effect's.
    std::string icon;
    // The effect's picture (the stat or stack the amount counts); empty for other kinds.
    std::string effect_icon;

    static ShopItemLook of(const LevelUpReward& item);
};

}  // namespace game
