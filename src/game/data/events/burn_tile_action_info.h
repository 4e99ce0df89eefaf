#pragma once
// A change of one burning tile: data of the BURN_TILE replay action. The cell
// is board-wide: columns 0..2 are the left grid, 3..5 the right grid, both
// counted from the front.
//   bits 0..7 x (signed), 8..15 y (signed), 16..31 amount (signed).

#include <cstdint>

#include "game/data/grid_pos.h"

namespace game {

class BurnTileActionInfo {
public:
    GridPos position{0, 0};
    // Change of the tile's burn amount; negative when it shrinks.
    int amount = 0;

    BurnTileActionInfo() = default;
    BurnTileActionInfo(GridPos position, int amount) : position(position), amount(amount) {}

    static int64_t serialize(const BurnTileActionInfo& info);
    static BurnTileActionInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }
    // The board-wide column as seen with the sides swapped.
    static int mirrored_column(int x) { return (x + 3) % 6; }

    friend bool operator==(const BurnTileActionInfo&, const BurnTileActionInfo&) = default;
};

}  // namespace game
