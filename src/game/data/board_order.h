#pragma once
// The board order of heroes: by column from the front, then by row, the left
// side before the right in the same cell; heroes with a row below 0 after all
// the others, heroes with a column below 0 left out. The resolver and the
// effect actions' choice of targets both walk heroes in this order, so it
// lives with the heroes.

#include <cstdlib>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "game/data/grid_pos.h"

namespace game {

class Character;

class BoardOrder {
public:
    // One entry of the order: the hero's index in the input and its score.
    struct Entry {
        int score = 0;
        int idx = 0;
    };

    // Lower comes first.
    static int score(const Character& character);
    static int score(GridPos pos, bool is_left_side) {
        return (pos.y < 0 ? 1000 : 0) + 100 * pos.x + 10 * std::abs(pos.y) + (is_left_side ? 0 : 1);
    }
    // Indices into the list of every hero whose column is 0 or more, in board order.
    static std::vector<int> sort(std::span<const std::shared_ptr<Character>> characters);
    static std::vector<int> sort(std::span<const Character* const> characters);
    // The same into order, with entries as working space, so a caller that sorts often keeps the memory.
    static void sort(std::span<const std::shared_ptr<Character>> characters, std::vector<Entry>& entries,
                     std::vector<int>& order);
    static void sort(std::span<const Character* const> characters, std::vector<Entry>& entries,
                     std::vector<int>& order);
    // Sorts entries by score, equal scores by index: the same order from any start, and few
    // steps from an order that is nearly right already.
    static void sort_entries(std::vector<Entry>& entries) {
        insertion_sort(entries, [](const Entry& a, const Entry& b) {
            return a.score < b.score || (a.score == b.score && a.idx < b.idx);
        });
    }

    // Stable in-place sort without allocation; less(a, b) is true when a must come before b.
    template <typename T, typename Less>
    static void insertion_sort(std::vector<T>& list, Less less) {
        for (size_t i = 1; i < list.size(); ++i) {
            if (!less(list[i], list[i - 1])) continue;
            // Those before it that must follow it move up one; it takes the place left.
            T moving = std::move(list[i]);
            size_t j = i;
            do {
                list[j] = std::move(list[j - 1]);
                --j;
            } while (j > 0 && less(moving, list[j - 1]));
            list[j] = std::move(moving);
        }
    }
};

}  // namespace game
