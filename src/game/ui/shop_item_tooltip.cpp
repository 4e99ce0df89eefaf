/*
 * Fills the tooltip's fields from one shop item, translating and parsing its texts through the
 * manager.
 */
#include "game/ui/shop_item_tooltip.h"

#include "game/run/game_manager.h"
#include "game/ui/tooltip_manager.h"

namespace game {

void ShopItemTooltip::init_from_item(const TooltipManager& manager, std::shared_ptr<const ShopItem> item_,
                                     const std::vector<const Character*>& grid) {
    item = std::move(item_);
    // Cleared before the null test, so a refill without an item leaves no old description behind.
    description = {};
    if (!item) return;
    name = manager.translate(item->name);
    rarity = item->rarity;
    const GameManager* game = manager.options().game;
    price = game && game->run().is_next_purchase_free() ? "0" : std::to_string(item->get_prize());
    TooltipValues values;
    // The "y" value is supplied only for an effect that repeats more than once.
    if (item->effect && item->effect->repetitions > 1)
        values.emplace_back("y", std::to_string(item->effect->repetitions));
    // get_description translates and fills the item's own placeholders.
    TooltipMarkup::Environment env = manager.markup_environment();
    // Without this the parser would be handed a translator for text that is already translated.
    env.translate = {};
    description = TooltipMarkup::parse(
        env, item->get_description([&manager](std::string_view t) { return manager.translate(t); }, grid), {}, 0,
        values);
}

}  // namespace game
