#pragma once
// What one hero display shows at a moment of a replay: the part of a
// snapshot that belongs to one hero.

#include <vector>

#include "game/data/buff_stack.h"
#include "game/data/grid_pos.h"

namespace game {

struct CharVisualState {
    // Shown and not dying.
    bool visible = true;
    int health = 0;
    int attack = 0;
    int experience = 0;
    // -1: the hero's effect has no charges.
    int charges = -1;
    // Copies, never the display's own objects.
    std::vector<BuffStack> stacks;
    GridPos grid_pos{-1, -1};
    bool is_frozen = false;

    friend bool operator==(const CharVisualState&, const CharVisualState&) = default;
};

}  // namespace game
