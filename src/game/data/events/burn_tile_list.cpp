#include "game/data/events/burn_tile_list.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace game {

GridPos BurnTileList::board_cell(GridPos cell, bool is_left_side) {
    return is_left_side ? cell : GridPos{cell.x + GridPos::GRID_SIZE, cell.y};
}

const BurnTile* BurnTileList::get_tile(GridPos cell, bool is_left_side) const {
    GridPos key = board_cell(cell, is_left_side);
    for (const auto& tile : _used())
        if (tile.position == key) return &tile;
    return nullptr;
}

BurnTile* BurnTileList::get_tile(GridPos cell, bool is_left_side) {
    return const_cast<BurnTile*>(static_cast<const BurnTileList&>(*this).get_tile(cell, is_left_side));
}

BurnTile& BurnTileList::get_or_add_tile(GridPos cell, bool is_left_side) {
    ENGINE_ASSERT(cell.x >= 0 && cell.x < GridPos::GRID_SIZE && cell.y >= 0 && cell.y < GridPos::GRID_SIZE,
                  "burn tiles exist only for cells of the grid");
    if (BurnTile* tile = get_tile(cell, is_left_side)) return *tile;
    // Cells of the two grids are all the keys there are, so the array runs out only for a
    // cell off the grid; such a tile burns nobody and is kept apart.
    if (_count >= MAX_TILES) {
        engine::log::error("resolver", "no room for a burn tile at ({}, {})", cell.x, cell.y);
        _off_grid = BurnTile(board_cell(cell, is_left_side));
        return _off_grid;
    }
    _tiles[_count] = BurnTile(board_cell(cell, is_left_side));
    return _tiles[_count++];
}

std::vector<BurnTile*> BurnTileList::get_all_enemy_tiles(bool asker_is_left_side) {
    std::vector<BurnTile*> result;
    for (auto& tile : _used()) {
        bool on_right = tile.position.x >= GridPos::GRID_SIZE;
        if (on_right == asker_is_left_side) result.push_back(&tile);
    }
    return result;
}

}  // namespace game
