// Movement and summoning: heroes close up towards the front of their row,
// announce empty cells ahead, and summons find a cell, pushing others back in
// battle or taking a random free cell in the shop.

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "game/data/actions/effect_action_environment.h"
#include "game/data/events/character_summon_info.h"
#include "game/data/events/grid_pos_info.h"
#include "game/resolver/event_resolver.h"

namespace game {

void EventResolver::_handle_move_everybody_forward(const Event&) {
    _board.request_sort();
    _push(Event(Event::CHECK_CHARACTERS_DIED));
    _push(Event(Event::MOVE_EVERYBODY_FORWARD_MOVING));
    _push(Event(Event::MOVE_EVERYBODY_FORWARD_CHECKING));
}

void EventResolver::_handle_move_everybody_forward_checking(const Event&) {
    emit_event_sorted(Event::CHECK_EMPTY_SLOT_AHEAD, 0, -1, -1, false);
}

void EventResolver::_handle_move_everybody_forward_moving(const Event&) {
    // Front column first: a hero moves only after those in front of it have.
    emit_event_sorted(Event::MOVE_FORWARD, 0, -1, -1, false);
}

bool EventResolver::_has_free_cell_ahead(int hero) const {
    const Character& character = _character(hero);
    if (!character.is_on_grid()) return false;
    return _board.free_columns_ahead(character.get_grid_pos(), character.is_left_side) != 0;
}

void EventResolver::_handle_check_empty_slot_ahead(const Event& event) {
    if (_has_free_cell_ahead(event.receiver)) _push(Event(Event::EMIT_EMPTY_SLOT_AHEAD, event.data, event.receiver));
}

void EventResolver::_handle_emit_empty_slot_ahead(const Event& event) {
    // The cell may be taken again before the hero's batch runs.
    collect_triggers(EffectTrigger::ON_EMPTY_SLOT_AHEAD, event.receiver, -1, -1, event.data,
                     TriggerEvent::Check::FREE_CELL_AHEAD);
}

void EventResolver::_handle_move_forward(const Event& event) {
    const int index = event.receiver;
    Character& hero = _character(index);
    if (is_frozen(index) || !hero.is_on_grid()) return;
    const GridPos pos = hero.get_grid_pos();
    // Up to the cell right behind the nearest living ally in front, or to column 0.
    const unsigned free = _board.free_columns_ahead(pos, hero.is_left_side);
    int destination = pos.x;
    while (destination > 0 && destination <= BoardIndex::MAX_COLUMNS_AHEAD && ((free >> (destination - 1)) & 1u) != 0)
        --destination;
    if (destination == pos.x) return;
    const GridPos cell{destination, pos.y};
    hero.set_grid_pos(cell);
    _board.moved(index, pos);
    // A hero marked dead but not yet removed moves silently.
    if (hero.is_marked_dead) return;
    _actions.emplace_back(Action::MOVE_TO, GridPosInfo(cell).get_serialized(), index);
    _push(Event(Event::CHECK_FOR_BURN, 0, index));
}

void EventResolver::_handle_move_one_back(const Event& event) {
    const int index = event.receiver;
    Character& hero = _character(index);
    const GridPos pos = hero.get_grid_pos();
    ENGINE_ASSERT(std::none_of(_chars->begin(), _chars->end(),
                               [&](const std::shared_ptr<Character>& other) {
                                   return other.get() != &hero && other->is_left_side == hero.is_left_side &&
                                          !other->is_marked_dead && other->is_on_grid() && other->get_grid_pos() == pos;
                               }),
                  "at most one living hero of a side stands in a cell");
    const GridPos cell{pos.x + 1, pos.y};
    hero.set_grid_pos(cell);
    _board.moved(index, pos);
    _actions.emplace_back(Action::MOVE_TO, GridPosInfo(cell).get_serialized(), index);
}

std::optional<GridPos> EventResolver::_choose_summon_cell(GridPos requested, bool is_left_side, bool in_battle,
                                                          std::vector<int>& pushed) {
    const int x = requested.x;
    const int y = requested.y;
    if (is_grid_pos_free(requested, is_left_side)) return requested;
    if (x > 0 && is_grid_pos_free(GridPos{x - 1, y}, is_left_side)) {
        // Slide forward while the next cell in front is free.
        int column = x - 1;
        while (column > 0 && is_grid_pos_free(GridPos{column - 1, y}, is_left_side)) --column;
        return GridPos{column, y};
    }
    if (in_battle) {
        std::vector<int>& behind = _summon_behind;
        behind.clear();
        for (size_t i = 0; i < _chars->size(); ++i) {
            const Character& hero = *(*_chars)[i];
            if (hero.is_left_side != is_left_side || !hero.is_on_grid() || hero.is_marked_dead) continue;
            const GridPos at = hero.get_grid_pos();
            if (at.y == y && at.x >= x) behind.push_back(static_cast<int>(i));
        }
        if (static_cast<int>(behind.size()) >= GridPos::GRID_SIZE - x) return std::nullopt;
        // Stable, in place: std::stable_sort would ask for a buffer.
        BoardOrder::insertion_sort(
            behind, [this](int a, int b) { return _character(a).get_grid_pos().x < _character(b).get_grid_pos().x; });
        int first_empty = x + 1;
        for (int index : behind) {
            const int column = _character(index).get_grid_pos().x;
            ENGINE_ASSERT(index == behind.front() || column != _character(behind.front()).get_grid_pos().x,
                          "at most one living hero of a side stands in a cell");
            if (column == first_empty) ++first_empty;
        }
        for (int index : behind) {
            const int column = _character(index).get_grid_pos().x;
            if (column >= x && column < first_empty) pushed.push_back(index);
        }
        return requested;
    }
    // The shop: any free cell, listed column by column.
    std::array<GridPos, GridPos::GRID_SIZE * GridPos::GRID_SIZE> free_cells;
    size_t free_count = 0;
    for (int cx = 0; cx < GridPos::GRID_SIZE; ++cx) {
        for (int cy = 0; cy < GridPos::GRID_SIZE; ++cy) {
            if (is_grid_pos_free(GridPos{cx, cy}, is_left_side)) free_cells[free_count++] = GridPos{cx, cy};
        }
    }
    // More slots than cells leaves a full grid; such a summon fails like any other.
    if (free_count == 0) return std::nullopt;
    return _random->pick(std::span<const GridPos>(free_cells.data(), free_count));
}

void EventResolver::_handle_try_summon(const Event& event) {
    const int summoner = event.subject;
    const bool in_battle = summoner >= 0 && _character(summoner).is_in_battle;
    const bool slot_free = in_battle || _slots_used < _setup.slots_total;
    CharacterSummonInfo info = CharacterSummonInfo::deserialize(event.data);
    std::vector<int>& pushed = _summon_pushed;
    pushed.clear();
    std::optional<GridPos> cell;
    if (slot_free) cell = _choose_summon_cell(info.grid_pos, info.is_left_side, in_battle, pushed);
    if (!cell) {
        _actions.emplace_back(Action::FAILED_CHARACTER_SPAWN, event.data, summoner);
        emit_event_sorted(Event::CHARACTER_FLUNG, 0, summoner, event.target);
        return;
    }
    info.grid_pos = *cell;
    _push(Event(Event::SUMMON, CharacterSummonInfo::serialize(info), -1, summoner));
    // The rearmost moves back first.
    for (int index : pushed) _push(Event(Event::MOVE_ONE_BACK, 0, index));
}

void EventResolver::_handle_summon(const Event& event) {
    const int summoner = event.subject;
    const CharacterSummonInfo info = CharacterSummonInfo::deserialize(event.data);
    std::shared_ptr<const CharacterData> data =
        _setup.action_environment
            ? _setup.action_environment->get_character_data(static_cast<CharacterData::Type>(info.type))
            : nullptr;
    if (!data) {
        engine::log::error("resolver", "no hero definition of type {} to summon", info.type);
        _actions.emplace_back(Action::FAILED_CHARACTER_SPAWN, event.data, summoner);
        return;
    }
    _board.request_sort();
    std::shared_ptr<Character> hero = _summons.make(std::move(data));
    // Permanent writes of a fresh hero that nobody listens to; the reset below copies them.
    hero->set_health(info.health, Character::FORCE_PERMA);
    hero->set_attack(info.attack, Character::FORCE_PERMA);
    hero->set_experience(info.experience, Character::FORCE_PERMA);
    // Stacks and charges stay those of a new hero: the definition's stack, level-1 charges.
    hero->reset_battle_stats(_setup.game_round);
    const bool summoner_in_battle = summoner >= 0 && _character(summoner).is_in_battle;
    hero->is_in_battle = summoner_in_battle;
    hero->is_left_side = info.is_left_side;
    ENGINE_ASSERT(is_grid_pos_free(info.grid_pos, info.is_left_side), "a summon takes a free cell");
    hero->set_grid_pos(info.grid_pos);
    _chars->push_back(hero);
    update_support_arrays(1);
    const int index = static_cast<int>(_chars->size()) - 1;
    _board.moved(index, GridPos{-1, -1});
    _actions.emplace_back(Action::SPAWN_CHARACTER, event.data, summoner, index);
    if (summoner_in_battle) _push(Event(Event::MOVE_FORWARD, 0, index));
    _push(Event(Event::SUMMONED, 0, -1, summoner, index));
    if (summoner >= 0 && !summoner_in_battle) ++_slots_used;
}

void EventResolver::_handle_summoned(const Event& event) {
    emit_event_sorted(Event::EMIT_SUMMONED, 0, event.subject, event.target);
}

}  // namespace game
