#pragma once
// The burn on one board-wide cell (columns 0..2 left side, 3..5 right side).

#include "game/data/grid_pos.h"

namespace game {

struct BurnTile {
    // (-1, -1) until created for a cell.
    GridPos position;
    int amount = 0;

    BurnTile() = default;
    explicit BurnTile(GridPos position) : position(position) {}

    friend bool operator==(const BurnTile&, const BurnTile&) = default;
};

}  // namespace game
