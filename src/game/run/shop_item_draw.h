#pragma once
// The shop's item draw over constant content. The shop re-draws its item
// places with it and the enemy squad builder rerolls with it on the worker
// thread, so it holds nothing that changes after it is made.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/data/shop_items/shop_item.h"

namespace game {

class ShopItemDraw {
public:
    using Translate = LevelUpReward::Translate;
    // The one-damage item joins every draw, so a rarity without items of its own still yields one.
    static constexpr std::string_view DEAL_DAMAGE_1 = "shop_items/deal_damage_1.json";

    // `translate` must only read tables that no longer change: the worker thread calls it too.
    explicit ShopItemDraw(std::vector<std::shared_ptr<const ShopItem>> items = {}, Translate translate = {});

    // A new item (a deep copy; content is never changed) of a rarity drawn by the round's odds.
    // A stat item without values gets 2 + the rarity's index points, each to health or attack.
    // Null only when the content holds no item at all.
    std::shared_ptr<ShopItem> get_random_shop_item(int round, engine::Random& random) const;

    // "+A {attack} and +H {health}", leaving out a side without points.
    static std::string stats_text(int attack, int health, const Translate& translate);

private:
    std::vector<std::shared_ptr<const ShopItem>> _items;
    std::shared_ptr<const ShopItem> _deal_damage_1;
    Translate _translate;
};

}  // namespace game
