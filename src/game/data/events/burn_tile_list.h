#pragma once
// The burning tiles of one resolution, keyed by board-wide cell: a side's cell
// (x, y) is (x, y) on the left side and (x + 3, y) on the right side.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "game/data/events/burn_tile.h"
#include "game/data/grid_pos.h"

namespace game {

class BurnTileList {
public:
    static GridPos board_cell(GridPos cell, bool is_left_side);

    // The tile of a side's cell, or null.
    BurnTile* get_tile(GridPos cell, bool is_left_side);
    const BurnTile* get_tile(GridPos cell, bool is_left_side) const;
    // The tile of a side's cell inside the 3 x 3 grid, created with amount 0 when missing.
    BurnTile& get_or_add_tile(GridPos cell, bool is_left_side);
    // Every tile of the other side than the asker's, in the order they were created.
    std::vector<BurnTile*> get_all_enemy_tiles(bool asker_is_left_side);

    bool empty() const { return _count == 0; }
    // Forgets every tile, for the next resolution.
    void clear() { _count = 0; }

private:
    static constexpr size_t MAX_TILES = 2 * GridPos::GRID_SIZE * GridPos::GRID_SIZE;

    std::span<BurnTile> _used() { return {_tiles.data(), _count}; }
    std::span<const BurnTile> _used() const { return {_tiles.data(), _count}; }

    // In creation order. A board holds at most 18 tiles, so a scan beats a map; a fixed
    // array keeps handed-out tiles in place when more are added and never allocates.
    std::array<BurnTile, MAX_TILES> _tiles{};
    size_t _count = 0;
    BurnTile _off_grid;
};

}  // namespace game
