#include "game/resolver/board_index.h"

#include <span>

#include "engine/core/assert.h"

namespace game {

void BoardIndex::reset(const CharacterList& characters) {
    _chars = &characters;
    // Another list: the last order says nothing about it.
    _order.clear();
    _ranks.clear();
    _sort_requested = true;
    changed();
}

void BoardIndex::_serve_sort_request() {
    ENGINE_ASSERT(_chars != nullptr, "the board index has no heroes yet");
    _sort_requested = false;
    if (_resolving && _revision == _sorted_revision) return;
    // From the last order, which a few moves leave nearly sorted, then the heroes it did not
    // list; the entries sort to the same order from any start.
    _entries.clear();
    for (int index : _order) {
        // Outside a resolution the caller's list may have become shorter.
        if (static_cast<size_t>(index) >= _chars->size()) continue;
        const Character& hero = _hero(index);
        const GridPos pos = hero.get_grid_pos();
        if (pos.x >= 0) _entries.push_back({BoardOrder::score(pos, hero.is_left_side), index});
    }
    // Within a resolution every move is reported, so only a hero that joined the board or the
    // list can be missing from the last order.
    const bool all_listed = _resolving && !_joined && _ranks.size() == _chars->size();
    for (size_t i = 0; i < _chars->size() && !all_listed; ++i) {
        if (rank(static_cast<int>(i)) >= 0) continue;
        const Character& hero = *(*_chars)[i];
        const GridPos pos = hero.get_grid_pos();
        if (pos.x >= 0) _entries.push_back({BoardOrder::score(pos, hero.is_left_side), static_cast<int>(i)});
    }
    BoardOrder::sort_entries(_entries);
    _order.clear();
    _ranks.assign(_chars->size(), -1);
    for (const BoardOrder::Entry& entry : _entries) {
        _ranks[static_cast<size_t>(entry.idx)] = static_cast<int>(_order.size());
        _order.push_back(entry.idx);
    }
    _sorted_revision = _revision;
    _joined = false;
    ++_sorts;
}

void BoardIndex::moved(int index, GridPos from) {
    const Character& hero = _hero(index);
    // The order follows positions only: a death where the hero stands leaves it as it is.
    if (hero.get_grid_pos() != from) ++_revision;
    if (rank(index) < 0 && hero.get_grid_pos().x >= 0) _joined = true;
    if (_cells_dirty) return;
    _cells.leave(index, from, hero.is_left_side);
    if (!hero.is_marked_dead && hero.is_on_grid()) _cells.take(index, hero.get_grid_pos(), hero.is_left_side);
    // A board the copy cannot describe is walked until the next refill finds it sound again.
    if (!_cells.is_usable()) _cells_dirty = true;
}

bool BoardIndex::_is_free_found_again(GridPos cell, bool is_left_side) const {
    if (const BoardCells* cells = _kept_cells()) {
        const bool free = cells->owner(cell, is_left_side) < 0;
        ENGINE_ASSERT(free == _walk_free(cell, is_left_side), "the kept cells match the heroes");
        return free;
    }
    return _walk_free(cell, is_left_side);
}

unsigned BoardIndex::_free_columns_found_again(GridPos cell, bool is_left_side) const {
    unsigned free = 0;
    for (int x = 0; x < cell.x && x < MAX_COLUMNS_AHEAD; ++x)
        if (_is_free_found_again(GridPos{x, cell.y}, is_left_side)) free |= 1u << x;
    return free;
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
