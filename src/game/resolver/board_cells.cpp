/*
 * Keeps one table of hero indices, the left side's nine cells first and the right side's after
 * them: right side, x 1, y 2 is slot 9 + 6 + 1 = 16. rebuild fills it, then leave and take keep it
 * current.
 */
#include "game/resolver/board_cells.h"

#include "game/data/character.h"

namespace game {

void BoardCells::rebuild(std::span<const std::shared_ptr<Character>> characters) {
    _owner.fill(-1);
    _usable = true;
    // Stops at the first conflict, leaving the table partly filled, so is_usable must be asked
    // before owner.
    for (size_t i = 0; i < characters.size() && _usable; ++i) {
        const Character& hero = *characters[i];
        if (!hero.is_marked_dead && hero.is_on_grid())
            take(static_cast<int>(i), hero.get_grid_pos(), hero.is_left_side);
    }
}

void BoardCells::leave(int hero, GridPos cell, bool is_left_side) {
    if (!_in_cells(cell)) return;
    int& owner = _owner[_slot(cell, is_left_side)];
    // Clears the cell only if this hero still owns it, so a late leave does not erase a hero who
    // has since moved in.
    if (owner == hero) owner = -1;
}

void BoardCells::take(int hero, GridPos cell, bool is_left_side) {
    if (!_in_cells(cell)) {
        // Only a cell beyond the grid is a problem; offers and the bench hold no cell.
        if (cell.is_on_grid()) _usable = false;
        return;
    }
    int& owner = _owner[_slot(cell, is_left_side)];
    // Retaking one's own cell is fine. Once false, the flag stays so until the next rebuild, even
    // if the heroes part again.
    if (owner >= 0 && owner != hero) _usable = false;
    owner = hero;
}

}  // namespace game
