#include "game/resolver/board_index.h"

#include <span>

#include "engine/core/assert.h"

namespace game {

void BoardIndex::reset(const CharacterList& characters) {
    _chars = &characters;
    _sort_requested = true;
    changed();
}

const std::vector<int>& BoardIndex::order() {
    ENGINE_ASSERT(_chars != nullptr, "the board index has no heroes yet");
    if (_sort_requested) {
        if (!_resolving || _revision != _sorted_revision) {
            // Into the kept lists: the order is refreshed often and needs no new memory.
            BoardOrder::sort(std::span<const std::shared_ptr<Character>>(*_chars), _entries, _order);
            _sorted_revision = _revision;
            _ranks.assign(_chars->size(), -1);
            for (size_t place = 0; place < _order.size(); ++place)
                _ranks[static_cast<size_t>(_order[place])] = static_cast<int>(place);
            ++_sorts;
        }
        _sort_requested = false;
    }
    return _order;
}

void BoardIndex::moved(int index, GridPos from) {
    const Character& hero = _hero(index);
    // The order follows positions only: a death where the hero stands leaves it as it is.
    if (hero.get_grid_pos() != from) ++_revision;
    if (_cells_dirty) return;
    _cells.leave(index, from, hero.is_left_side);
    if (!hero.is_marked_dead && hero.is_on_grid()) _cells.take(index, hero.get_grid_pos(), hero.is_left_side);
    // A board the copy cannot describe is walked until the next refill finds it sound again.
    if (!_cells.is_usable()) _cells_dirty = true;
}

bool BoardIndex::is_free(GridPos cell, bool is_left_side) const {
    if (const BoardCells* cells = _kept_cells()) {
        const bool free = cells->owner(cell, is_left_side) < 0;
        ENGINE_ASSERT(free == _walk_free(cell, is_left_side), "the kept cells match the heroes");
        return free;
    }
    return _walk_free(cell, is_left_side);
}

const Character& BoardIndex::_hero(int index) const {
    ENGINE_ASSERT(_chars != nullptr && index >= 0 && static_cast<size_t>(index) < _chars->size(),
                  "a hero of the board index");
    return *(*_chars)[static_cast<size_t>(index)];
}

const BoardCells* BoardIndex::_kept_cells() const {
    if (!_resolving) return nullptr;
    if (_cells_dirty) {
        _cells.rebuild(*_chars);
        _cells_dirty = false;
    }
    return _cells.is_usable() ? &_cells : nullptr;
}

bool BoardIndex::_walk_free(GridPos cell, bool is_left_side) const {
    ENGINE_ASSERT(_chars != nullptr, "the board index has no heroes yet");
    for (const auto& character : *_chars) {
        if (character->is_on_grid() && !character->is_marked_dead && character->is_left_side == is_left_side &&
            character->get_grid_pos() == cell)
            return false;
    }
    return true;
}

}  // namespace game
