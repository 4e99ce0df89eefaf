#pragma once
// Which living hero of each side stands in each cell of the 3 x 3 grids. The
// resolver asks this many times per row step (free cells ahead, how far a hero
// moves), so it keeps a copy instead of walking the hero list each time.

#include <array>
#include <memory>
#include <span>

#include "game/data/grid_pos.h"

namespace game {

class Character;

class BoardCells {
public:
    // Refills from the list: every hero standing on the grid and not marked dead.
    void rebuild(std::span<const std::shared_ptr<Character>> characters);
    // One hero left a cell (off-grid cells are ignored).
    void leave(int hero, GridPos cell, bool is_left_side);
    // One living hero took a cell.
    void take(int hero, GridPos cell, bool is_left_side);
    // False when a hero stands outside the 3 x 3 cells or two living heroes of a side share
    // a cell: the copy cannot answer then, and the list must be walked.
    bool is_usable() const { return _usable; }
    // The living hero of the side in the cell, -1 when there is none or the cell is off the grid.
    int owner(GridPos cell, bool is_left_side) const {
        return _in_cells(cell) ? _owner[_slot(cell, is_left_side)] : -1;
    }

private:
    static bool _in_cells(GridPos cell) {
        return cell.x >= 0 && cell.y >= 0 && cell.x < GridPos::GRID_SIZE && cell.y < GridPos::GRID_SIZE;
    }
    static size_t _slot(GridPos cell, bool is_left_side) {
        return static_cast<size_t>((is_left_side ? 0 : CELLS) + cell.y * GridPos::GRID_SIZE + cell.x);
    }
    static constexpr int CELLS = GridPos::GRID_SIZE * GridPos::GRID_SIZE;

    std::array<int, 2 * CELLS> _owner{};
    bool _usable = false;
};

}  // namespace game
