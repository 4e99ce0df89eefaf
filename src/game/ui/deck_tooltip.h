#pragma once
// A deck's title and, per rarity, the heroes it holds.

#include <memory>
#include <string>
#include <vector>

#include "game/data/deck.h"
#include "game/ui/tooltip_content.h"

namespace game {

class TooltipManager;

class DeckTooltip : public TooltipContent {
public:
    struct Row {
        Rarity::Value rarity = Rarity::COMMON;
        std::vector<std::shared_ptr<const CharacterData>> heroes;
    };
    std::shared_ptr<const Deck> deck;
    // A custom deck's title as the player typed it (never mark-up); a built-in one translated.
    std::string title;
    std::vector<Row> rows;

    void init_from_deck(const TooltipManager& manager, std::shared_ptr<const Deck> deck);
};

}  // namespace game
