#pragma once
// The battle resolver: turns starting events over a list of characters into
// the ordered replay actions. This holds its core state and the board order in
// which characters are visited; one instance serves one resolution.
//
// Board order: front column first (column 0, next to the middle of the board),
// within a column rows 0, 1, 2, within a cell the left side before the right;
// shop offers (row -1) come last. A sorted notification is handled by the
// target first, then the subject, then everybody else in board order.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/battle/action.h"
#include "game/data/character.h"
#include "game/data/grid_pos.h"
#include "game/resolver/event.h"
#include "game/resolver/indexed_grid_character.h"

namespace game {

class EventResolver {
public:
    using Event = game::Event;
    using EventType = Event::EventType;
    using CharacterList = std::vector<std::shared_ptr<Character>>;

    // The caller's list, not a copy: summoned characters are appended to it.
    CharacterList* chars = nullptr;
    // Pending events used as a stack: the last element is handled next.
    std::vector<Event> events;
    // Replay actions in playing order: the result of a resolution.
    std::vector<Action> actions;
    int current_turn = -1;
    std::vector<int> sorted_characters_cached;
    bool character_sort_dirty = true;

    // Starts a resolution over the caller's list: no events or actions, board order dirty.
    void reset(CharacterList& characters);

    // Stable in-place sort; less(a, b) is true when a must come before b.
    template <typename T, typename Less>
    static void insertion_sort(std::vector<T>& list, Less less);
    static bool compare_character_prio(const IndexedGridCharacter& a, const IndexedGridCharacter& b) {
        return a.score < b.score;
    }
    // Indices into the list of every character whose column is 0 or more, in board order.
    static std::vector<int> sort_characters(std::span<const std::shared_ptr<Character>> characters);
    static std::vector<int> sort_characters(std::span<const Character* const> characters);
    // The board order of chars, recomputed only when marked dirty.
    const std::vector<int>& get_sorted_characters();
    // n - 1, n - 2, ..., 0; empty for n of 0 or less.
    static std::vector<int> range_reversed(int n);

    // One event per character of the board order, in stack order (the last is handled first).
    // With subject_and_target_first the target's event is handled first, then the subject's;
    // a subject or target off the grid gets none.
    std::vector<Event> get_sorted_events(EventType type, int64_t data = 0, int subject = -1, int target = -1,
                                         bool subject_and_target_first = true);
    // The same from a model event whose receiver is replaced, so fields beyond type, data,
    // subject and target are copied to every receiver.
    std::vector<Event> get_sorted_events(const Event& model, bool subject_and_target_first = true);
    // Appends get_sorted_events to the stack.
    void emit_event_sorted(EventType type, int64_t data = 0, int subject = -1, int target = -1,
                           bool subject_and_target_first = true);
    void emit_event_sorted(const Event& model, bool subject_and_target_first = true);

    // True unless a character on the grid of that side, not marked dead, stands at the cell.
    bool is_grid_pos_free(GridPos cell, bool is_left_side) const;

private:
    const Character& _character(int index) const;
    bool _is_on_grid(int index) const;
};

template <typename T, typename Less>
void EventResolver::insertion_sort(std::vector<T>& list, Less less) {
    for (size_t i = 1; i < list.size(); ++i) {
        for (size_t j = i; j > 0 && less(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
    }
}

}  // namespace game
