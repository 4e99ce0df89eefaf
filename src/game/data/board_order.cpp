/*
 * Ranks heroes by a single integer score and gives back their positions in the input list. The
 * public sort overloads differ only in the list type and in who owns the buffers; they all end in
 * one template.
 */
#include "game/data/board_order.h"

#include "game/data/character.h"

namespace game {

namespace {

// Elements may be shared or raw pointers but must not be null. Both buffers are cleared first, so
// old contents do not matter.
template <typename List>
void sort_by_board(const List& characters, std::vector<BoardOrder::Entry>& entries, std::vector<int>& order) {
    entries.clear();
    for (size_t i = 0; i < characters.size(); ++i) {
        const Character& character = *characters[i];
        const GridPos pos = character.get_grid_pos();
        if (pos.x < 0) continue;
        // Column 2, row 1 on the right scores 200 + 10 + 1 = 211. The index is the one in the
        // input, so heroes skipped above leave gaps and order may be shorter than the list.
        entries.push_back({BoardOrder::score(pos, character.is_left_side), static_cast<int>(i)});
    }
    BoardOrder::sort_entries(entries);
    order.clear();
    for (const auto& entry : entries) order.push_back(entry.idx);
}

template <typename List>
std::vector<int> sort_by_board(const List& characters) {
    std::vector<BoardOrder::Entry> entries;
    entries.reserve(characters.size());
    std::vector<int> order;
    order.reserve(characters.size());
    sort_by_board(characters, entries, order);
    return order;
}

}  // namespace

int BoardOrder::score(const Character& character) {
    return score(character.get_grid_pos(), character.is_left_side);
}

std::vector<int> BoardOrder::sort(std::span<const std::shared_ptr<Character>> characters) {
    return sort_by_board(characters);
}

std::vector<int> BoardOrder::sort(std::span<const Character* const> characters) {
    return sort_by_board(characters);
}

void BoardOrder::sort(std::span<const std::shared_ptr<Character>> characters, std::vector<Entry>& entries,
                      std::vector<int>& order) {
    sort_by_board(characters, entries, order);
}

void BoardOrder::sort(std::span<const Character* const> characters, std::vector<Entry>& entries,
                      std::vector<int>& order) {
    sort_by_board(characters, entries, order);
}

}  // namespace game
