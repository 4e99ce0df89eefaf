#pragma once
// Lists an action run fills while it finds and selects its targets. The
// resolver keeps one, so runs inside a battle reuse the memory.

#include <vector>

#include "game/data/board_order.h"

namespace game {

class Character;

struct EffectActionScratch {
    std::vector<int> found;
    std::vector<const Character*> heroes;
    std::vector<BoardOrder::Entry> entries;
    std::vector<int> order;
    std::vector<int> candidates;
    std::vector<int> selected;
};

}  // namespace game
