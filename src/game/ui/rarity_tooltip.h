#pragma once
// The odds of each rarity in the current round, with the heroes of the running
// game's deck beside each. Outside a run it shows the odds of the round counter
// (round 1 before any run) without heroes.

#include <memory>
#include <string>
#include <vector>

#include "game/data/character_data.h"
#include "game/ui/tooltip_content.h"

namespace game {

class TooltipManager;

class RarityTooltip : public TooltipContent {
public:
    struct Row {
        Rarity::Value rarity = Rarity::COMMON;
        std::string chance;  // "25%"
        std::vector<std::shared_ptr<const CharacterData>> heroes;
    };
    std::vector<Row> rows;

    void fill_chances_list(const TooltipManager& manager);
};

}  // namespace game
