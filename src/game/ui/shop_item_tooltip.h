#pragma once
// A shop item: rarity, name, price and its description.

#include <memory>
#include <string>
#include <vector>

#include "game/data/shop_items/shop_item.h"
#include "game/ui/tooltip_content.h"

namespace game {

class Character;
class TooltipManager;

class ShopItemTooltip : public TooltipContent {
public:
    std::shared_ptr<const ShopItem> item;
    std::string name;
    Rarity::Value rarity = Rarity::COMMON;
    std::string price;  // "0" while the next purchase is free
    TooltipText description;
    std::string cost_caption = "Buy price";

    // `grid` is the player's grid, for items that list the heroes they fit.
    void init_from_item(const TooltipManager& manager, std::shared_ptr<const ShopItem> item,
                        const std::vector<const Character*>& grid = {});
};

}  // namespace game
