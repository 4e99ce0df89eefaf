/*
 * Fills a deck tooltip with its title and one row per rarity.
 */
#include "game/ui/deck_tooltip.h"

#include "game/ui/tooltip_manager.h"

namespace game {

void DeckTooltip::init_from_deck(const TooltipManager& manager, std::shared_ptr<const Deck> deck_) {
    deck = std::move(deck_);
    rows.clear();
    title.clear();
    if (!deck) return;
    title = deck->is_custom ? deck->title : manager.translate(deck->title);
    // Decks that carry no grouping get one computed from their hero list.
    Deck::PerRarity per_rarity =
        deck->characters_per_rarity.empty() ? Deck::generate_per_rarity(deck->characters) : deck->characters_per_rarity;
    // A rarity without heroes still gets a row, so the row index equals the rarity's value.
    for (int r = 0; r < Rarity::COUNT; ++r) {
        Row row;
        row.rarity = static_cast<Rarity::Value>(r);
        if (auto it = per_rarity.find(row.rarity); it != per_rarity.end()) row.heroes = it->second;
        rows.push_back(std::move(row));
    }
}

}  // namespace game
