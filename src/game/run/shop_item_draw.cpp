/*
 * Draws one random item for a round from a list fixed at construction, and hands out copies so
 * that the list itself never changes. The round decides a rarity, the rarity selects the
 * candidates, and a stat item that comes without values gets them rolled and written into its
 * description. Members are only read after the constructor; the caller's random generator is the
 * sole state a draw changes.
 */
#include "game/run/shop_item_draw.h"

#include <fmt/format.h>

#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/run/game_manager.h"

namespace game {

ShopItemDraw::ShopItemDraw(std::vector<std::shared_ptr<const ShopItem>> items, Translate translate)
    : _items(std::move(items)), _translate(std::move(translate)) {
    for (const auto& item : _items) {
        if (item && item->content_path == DEAL_DAMAGE_1) {
            _deal_damage_1 = item;
            break;
        }
    }
}

std::string ShopItemDraw::stats_text(int attack, int health, const Translate& translate) {
    std::string text;
    // The doubled braces print as single ones, so attack 2 and health 1 give "+2 {attack} and +1
    // {health}"; two zeros give an empty text.
    if (attack > 0) {
        text += fmt::format("+{} {{attack}}", attack);
        if (health > 0) text += " " + (translate ? translate("and") : std::string("and")) + " ";
    }
    if (health > 0) text += fmt::format("+{} {{health}}", health);
    return text;
}

std::shared_ptr<ShopItem> ShopItemDraw::get_random_shop_item(int round, engine::Random& random) const {
    const Rarity::Value rarity = GameManager::get_random_rarity_for_round(round, random);
    std::vector<const ShopItem*> possible_items;
    for (const auto& item : _items) {
        if (item && item->rarity == rarity) possible_items.push_back(item.get());
    }
    // When the drawn rarity is this item's own, it is listed twice and is twice as likely as the
    // others.
    if (_deal_damage_1) possible_items.push_back(_deal_damage_1.get());
    if (possible_items.empty()) return nullptr;

    const ShopItem& chosen = *possible_items[random.pick_index(possible_items.size())];
    auto item = std::make_shared<ShopItem>(chosen);
    // Copying the item copies only the pointer to its effect, so without this clone the roll below
    // would write into the shared content.
    const std::shared_ptr<CharacterEffectAction> effect = chosen.effect ? chosen.effect->clone() : nullptr;
    item->effect = effect;

    auto* stats = dynamic_cast<CharacterEffectActionChangeStats*>(effect.get());
    if (stats != nullptr && stats->attack_modifier == 0 && stats->health_modifier == 0) {
        // Rarity index 1 gives 3 points, for example 2 attack and 1 health.
        const int points = 2 + static_cast<int>(item->rarity);
        int attack = 0;
        int health = 0;
        for (int i = 0; i < points; ++i) {
            if (random.randf() > 0.5) {
                ++health;
            } else {
                ++attack;
            }
        }
        stats->attack_modifier = attack;
        stats->health_modifier = health;
        // The translation comes first because the lookup needs the text with "{0}" still in it.
        std::string description = _translate ? _translate(item->description) : item->description;
        const size_t mark = description.find("{0}");
        if (mark != std::string::npos) description.replace(mark, 3, stats_text(attack, health, _translate));
        item->description = std::move(description);
    }
    return item;
}

}  // namespace game
