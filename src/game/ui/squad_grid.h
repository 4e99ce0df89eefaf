#pragma once
// The 3 by 3 squad grid of the squad and game-state tooltips: which tile a
// hero stands on and where a tile goes. The player's own squad is mirrored
// (its front column on the right, facing the enemy); the enemy's is not.

#include <memory>
#include <vector>

#include "engine/core/vector2.h"
#include "game/data/character.h"

namespace game {

class SquadGrid {
public:
    static constexpr int TILE = 32;
    static constexpr float GRID_SCALE = 3;
    // The squad panels leave 12 units above the tiles; the game-state panel none.
    static constexpr float SQUAD_PANEL_TOP = 12;

    struct Placed {
        std::shared_ptr<Character> character;
        int column = 0;
        int row = 0;
    };

    // The tile of a hero's permanent cell; none off the grid.
    static std::optional<GridPos> tile_of(GridPos cell, bool own_squad);
    // Top-left of a tile inside the panel's grid, in panel units.
    static engine::Vector2 tile_position(int column, int row, bool squad_panel);
    // The heroes that stand on a tile, in row order then column order.
    static std::vector<Placed> place(const std::vector<std::shared_ptr<Character>>& chars, bool own_squad);
};

}  // namespace game
