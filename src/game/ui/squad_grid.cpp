/*
 * Maps heroes' grid cells to tiles and tiles to panel positions for the squad views.
 */
#include "game/ui/squad_grid.h"

#include <algorithm>

namespace game {

std::optional<GridPos> SquadGrid::tile_of(GridPos cell, bool own_squad) {
    if (cell.x < 0 || cell.x >= GridPos::GRID_SIZE || cell.y < 0 || cell.y >= GridPos::GRID_SIZE) return std::nullopt;
    // On a grid of 3, own cell 0 goes to column 2, while an enemy's stays at 0.
    return GridPos{own_squad ? GridPos::GRID_SIZE - 1 - cell.x : cell.x, cell.y};
}

engine::Vector2 SquadGrid::tile_position(int column, int row, bool squad_panel) {
    // The top margin is scaled too: column 1, row 2 of a squad panel lies at (96, 228).
    return engine::Vector2(float(column * TILE), float(row * TILE) + (squad_panel ? SQUAD_PANEL_TOP : 0)) * GRID_SCALE;
}

std::vector<SquadGrid::Placed> SquadGrid::place(const std::vector<std::shared_ptr<Character>>& chars, bool own_squad) {
    std::vector<Placed> out;
    for (const auto& hero : chars) {
        if (!hero) continue;
        if (auto tile = tile_of(hero->get_grid_pos(Character::FORCE_PERMA), own_squad)) {
            out.push_back({hero, tile->x, tile->y});
        }
    }
    // The stable sort keeps heroes with the same tile in their input order.
    std::stable_sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return out;
}

}  // namespace game
