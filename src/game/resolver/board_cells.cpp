#include "game/resolver/board_cells.h"

#include "game/data/character.h"

namespace game {

void BoardCells::rebuild(std::span<const std::shared_ptr<Character>> characters) {
    _owner.fill(-1);
    _usable = true;
    for (size_t i = 0; i < characters.size(); ++i) {
        const Character& hero = *characters[i];
        if (hero.is_marked_dead || !hero.is_on_grid()) continue;
        const GridPos cell = hero.get_grid_pos();
        if (cell.x >= GridPos::GRID_SIZE || cell.y >= GridPos::GRID_SIZE) {
            _usable = false;
            return;
        }
        int& owner = _owner[_slot(cell, hero.is_left_side)];
        // The first one listed answers, as a walk over the list would.
        if (owner < 0) owner = static_cast<int>(i);
    }
}

}  // namespace game
