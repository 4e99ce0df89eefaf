#include "game/resolver/event_resolver.h"

#include <cstdlib>

#include "engine/core/assert.h"

namespace game {

namespace {

int board_score(const Character& character) {
    GridPos pos = character.get_grid_pos();
    return (pos.y < 0 ? 1000 : 0) + 100 * pos.x + 10 * std::abs(pos.y) + (character.is_left_side ? 0 : 1);
}

template <typename List>
std::vector<int> sort_by_board(const List& characters) {
    std::vector<IndexedGridCharacter> entries;
    entries.reserve(characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
        const Character& character = *characters[i];
        if (character.get_grid_pos().x < 0) continue;
        entries.push_back({board_score(character), static_cast<int>(i)});
    }
    EventResolver::insertion_sort(entries, EventResolver::compare_character_prio);
    std::vector<int> order;
    order.reserve(entries.size());
    for (const auto& entry : entries) order.push_back(entry.idx);
    return order;
}

}  // namespace

void EventResolver::reset(CharacterList& characters) {
    chars = &characters;
    events.clear();
    actions.clear();
    character_sort_dirty = true;
}

std::vector<int> EventResolver::sort_characters(std::span<const std::shared_ptr<Character>> characters) {
    return sort_by_board(characters);
}

std::vector<int> EventResolver::sort_characters(std::span<const Character* const> characters) {
    return sort_by_board(characters);
}

const std::vector<int>& EventResolver::get_sorted_characters() {
    ENGINE_ASSERT(chars != nullptr, "the resolver has no characters yet");
    if (character_sort_dirty) {
        sorted_characters_cached = sort_characters(*chars);
        character_sort_dirty = false;
    }
    return sorted_characters_cached;
}

std::vector<int> EventResolver::range_reversed(int n) {
    std::vector<int> result;
    for (int i = n - 1; i >= 0; --i) result.push_back(i);
    return result;
}

const Character& EventResolver::_character(int index) const {
    ENGINE_ASSERT(chars != nullptr && index >= 0 && static_cast<size_t>(index) < chars->size(),
                  "character index outside the resolver's list");
    return *(*chars)[static_cast<size_t>(index)];
}

bool EventResolver::_is_on_grid(int index) const {
    return index >= 0 && _character(index).is_on_grid();
}

std::vector<Event> EventResolver::get_sorted_events(EventType type, int64_t data, int subject, int target,
                                                    bool subject_and_target_first) {
    return get_sorted_events(Event(type, data, -1, subject, target), subject_and_target_first);
}

std::vector<Event> EventResolver::get_sorted_events(const Event& model, bool subject_and_target_first) {
    const std::vector<int>& order = get_sorted_characters();
    std::vector<Event> result;
    result.reserve(order.size() + 2);
    auto add = [&](int receiver) {
        Event event = model;
        event.receiver = receiver;
        result.push_back(event);
    };
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (subject_and_target_first && (*it == model.subject || *it == model.target)) continue;
        add(*it);
    }
    if (subject_and_target_first) {
        if (_is_on_grid(model.subject)) add(model.subject);
        if (model.target != model.subject && _is_on_grid(model.target)) add(model.target);
    }
    return result;
}

void EventResolver::emit_event_sorted(EventType type, int64_t data, int subject, int target,
                                      bool subject_and_target_first) {
    emit_event_sorted(Event(type, data, -1, subject, target), subject_and_target_first);
}

void EventResolver::emit_event_sorted(const Event& model, bool subject_and_target_first) {
    auto sorted = get_sorted_events(model, subject_and_target_first);
    events.insert(events.end(), sorted.begin(), sorted.end());
}

bool EventResolver::is_grid_pos_free(GridPos cell, bool is_left_side) const {
    ENGINE_ASSERT(chars != nullptr, "the resolver has no characters yet");
    for (const auto& character : *chars) {
        if (character->is_on_grid() && !character->is_marked_dead && character->is_left_side == is_left_side &&
            character->get_grid_pos() == cell)
            return false;
    }
    return true;
}

}  // namespace game
