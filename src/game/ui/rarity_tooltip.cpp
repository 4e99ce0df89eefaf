/*
 * Rebuilds the tooltip's rows from the manager's current game, one row per rarity in enum order.
 */
#include "game/ui/rarity_tooltip.h"

#include <algorithm>
#include <cmath>

#include "game/run/game_manager.h"
#include "game/ui/tooltip_manager.h"

namespace game {

void RarityTooltip::fill_chances_list(const TooltipManager& manager) {
    rows.clear();
    const GameManager* game = manager.options().game;
    const int round = game ? std::max(1, game->run().counters().rounds.get()) : 1;
    const auto& chances = GameManager::get_chances_for_round(round);
    const Deck* deck = game ? game->run().active_deck() : nullptr;
    for (int r = 0; r < Rarity::COUNT; ++r) {
        Row row;
        row.rarity = static_cast<Rarity::Value>(r);
        // Each chance is rounded by itself, so three odds of 0.333 show as 33% each and the column
        // need not add up to 100.
        row.chance = std::to_string(std::lround(chances[static_cast<size_t>(r)] * 100)) + "%";
        if (deck) {
            // A rarity missing from the deck's map keeps its row, with no heroes.
            if (auto it = deck->characters_per_rarity.find(row.rarity); it != deck->characters_per_rarity.end()) {
                row.heroes = it->second;
            }
        }
        rows.push_back(std::move(row));
    }
}

}  // namespace game
