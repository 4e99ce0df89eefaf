#pragma once
// A cell: column 0 is the front column (next to the middle of the board),
// row 0 the top row, 3 by 3 per side. Row -1 with a column of 0 or more is a
// shop offer slot; (-1, -1) is off the grid.

namespace game {

struct GridPos {
    static constexpr int GRID_SIZE = 3;

    int x = -1;
    int y = -1;

    // A cell of a side's 3 x 3 grid.
    bool is_on_grid() const { return x >= 0 && y >= 0; }
    // An offer slot of the shop.
    bool is_shop_slot() const { return y == -1 && x >= 0; }
    bool is_off_grid() const { return x == -1 && y == -1; }
    friend bool operator==(const GridPos&, const GridPos&) = default;
};

}  // namespace game
