#pragma once
// Where the heroes of a resolution stand: their board order and which living
// hero holds each cell.
//
// The order is sorted again only when asked to (request_sort). An order asked
// for without a request is the last one sorted, even if a hero moved meanwhile:
// the handlers rely on that. Within a resolution only the resolver moves heroes,
// and it reports each move, so a request is served from the last sort when
// nobody moved since; and the cells are a copy kept in step with the moves,
// checked against a walk of the list in debug builds. Outside one, callers may
// move heroes between calls: a request always sorts, and cells are walked.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/assert.h"
#include "game/data/board_order.h"
#include "game/data/character.h"
#include "game/data/grid_pos.h"
#include "game/resolver/board_cells.h"

namespace game {

class BoardIndex {
public:
    using CharacterList = std::vector<std::shared_ptr<Character>>;

    // Starts over on the list: the order is sorted and the cells filled when next asked.
    void reset(const CharacterList& characters);
    // A resolution runs from begin to end; the index keeps what it found in between.
    void begin_resolution() { _resolving = true; }
    void end_resolution() { _resolving = false; }

    // The board order (see BoardOrder).
    const std::vector<int>& order() {
        if (_sort_requested) _serve_sort_request();
        return _order;
    }
    // The hero's place in the last order sorted; -1 for a hero left out of it or added since.
    int rank(int index) const {
        return index >= 0 && static_cast<size_t>(index) < _ranks.size() ? _ranks[static_cast<size_t>(index)] : -1;
    }
    // Counts the sorts: the order is the same list as long as this stays.
    int64_t sort_count() const { return _sorts; }
    // The next order asked for is sorted again (when a hero moved since the last sort).
    void request_sort() { _sort_requested = true; }

    // The list changed as a whole (a hero was added): everything is found again.
    void changed() {
        _cells_dirty = true;
        _joined = true;
        ++_revision;
    }
    // The hero left the cell: it died, moved, left the grid or arrived from off the grid.
    void moved(int index, GridPos from);

    // True unless a hero of that side on the grid, not marked dead, stands at the cell.
    bool is_free(GridPos cell, bool is_left_side) const {
        // Asked several times for each hero of a row step: the kept cells answer inline.
        if (_resolving && !_cells_dirty && _cells.is_usable()) {
            const bool free = _cells.owner(cell, is_left_side) < 0;
            ENGINE_ASSERT(free == _walk_free(cell, is_left_side), "the kept cells match the heroes");
            return free;
        }
        return _is_free_found_again(cell, is_left_side);
    }
    // The free cells of the row in front of the cell, one bit per column (bit x for column x),
    // each as is_free answers it: a row step asks this of every hero. Columns up to 32.
    unsigned free_columns_ahead(GridPos cell, bool is_left_side) const {
        ENGINE_ASSERT(cell.x <= MAX_COLUMNS_AHEAD, "a cell within reach of the grid");
        if (!(_resolving && !_cells_dirty && _cells.is_usable())) return _free_columns_found_again(cell, is_left_side);
        unsigned free = 0;
        for (int x = 0; x < cell.x && x < MAX_COLUMNS_AHEAD; ++x) {
            const bool free_cell = _cells.owner(GridPos{x, cell.y}, is_left_side) < 0;
            ENGINE_ASSERT(free_cell == _walk_free(GridPos{x, cell.y}, is_left_side), "the kept cells match the heroes");
            if (free_cell) free |= 1u << x;
        }
        return free;
    }
    static constexpr int MAX_COLUMNS_AHEAD = 32;

private:
    void _serve_sort_request();
    bool _is_free_found_again(GridPos cell, bool is_left_side) const;
    unsigned _free_columns_found_again(GridPos cell, bool is_left_side) const;
    const Character& _hero(int index) const;
    const BoardCells* _kept_cells() const;
    bool _walk_free(GridPos cell, bool is_left_side) const;

    const CharacterList* _chars = nullptr;
    bool _resolving = false;
    bool _sort_requested = true;
    // Counts the moves; the order is sorted again only when it moved on since the last sort.
    int64_t _revision = 0;
    int64_t _sorted_revision = -1;
    // A hero left out of the last order has come onto the board (or the list) since.
    bool _joined = true;
    std::vector<BoardOrder::Entry> _entries;
    std::vector<int> _order;
    // The inverse of the order: each hero's place in it, or -1.
    std::vector<int> _ranks;
    int64_t _sorts = 0;
    // Filled on demand from a const question, hence mutable.
    mutable BoardCells _cells;
    mutable bool _cells_dirty = true;
};

}  // namespace game
