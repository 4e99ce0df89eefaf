// The resolution's own events: trigger batches closing, effect actions running,
// the start of a battle, its row steps and its end.

#include "game/data/actions/effect_action_context.h"
#include "game/data/grid_pos.h"
#include "game/resolver/event_resolver.h"

namespace game {

void EventResolver::_handle_leave_trigger_queue(const Event&) {
    // Counterpart of the open_batch call in _handle_start_battle. That handler queues this event
    // behind the EMIT_START_OF_BATTLE events, so the batch stays open until they have been handled
    // and is closed before the first deaths are checked.
    _triggers.close_batch();
}

void EventResolver::_handle_character_action(const Event& event) {
    const CharacterActionInfo info = event.get_character_action_info();
    // The effect is looked up when the action runs, not when it was queued, so the index in info
    // may no longer fit it.
    const CharacterEffect* effect = _effect_of(event.receiver, event.from_copied_effect);
    const CharacterEffectLevel* level =
        effect ? effect->get_effect_for_level(_character(event.receiver).get_level()) : nullptr;
    // Each test guards the next one: a missing level, a negative index, an index past the end and
    // an empty slot all end in ACTION_PREVENTED. With two actions in the level, index 2 fails the
    // size test.
    const bool known = level && info.action_index >= 0 &&
                       static_cast<size_t>(info.action_index) < level->actions.size() &&
                       level->actions[static_cast<size_t>(info.action_index)];
    if (!known) {
        // The effect changed under the pending action (a copy replaced or dropped).
        _push(Event(Event::ACTION_PREVENTED, 0, event.receiver));
        return;
    }
    const CharacterEffectAction& action = *level->actions[static_cast<size_t>(info.action_index)];
    const EffectActionContext context{*_random, _setup.action_environment, &_world_state, &_action_scratch};
    // The action writes directly into the pending stack, so what it appends last is handled first.
    action.append_events(_events, context, *_chars, event.receiver, event.subject, event.target, info.amount);
}

void EventResolver::_handle_start_battle(const Event&) {
    _next_row = 0;
    // A battle counts its own turns, whatever a resolution before it left.
    _current_turn = -1;
    // Pushed in running order, then turned around as a whole (the emission twice, so it keeps
    // its stack order).
    const size_t first = _events.size();
    emit_event_sorted(Event::EMIT_START_OF_BATTLE);
    _run_in_pushed_order(first);
    _push(Event(Event::LEAVE_TRIGGER_QUEUE));
    _push(Event(Event::CHECK_CHARACTERS_DIED));
    // FREEZE stacks gained while _current_turn is still -1 queue no roll of their own in
    // _handle_change_stack; this roll for each hero stands in for them.
    for (int hero : get_sorted_characters()) _push(Event(Event::CHECK_FREEZE, 0, hero));
    _push(Event(Event::MOVE_EVERYBODY_FORWARD));
    _push(Event(Event::CHECK_END_OF_BATTLE));
    // After this turn the emissions lie on top and CHECK_END_OF_BATTLE at the bottom of the group,
    // so deaths, freeze rolls and the move forward are dealt with before the first row is chosen.
    _run_in_pushed_order(first);
    // Every start-of-battle trigger is collected before the first one runs.
    _triggers.open_batch();
}

void EventResolver::_handle_emit_start_of_battle(const Event& event) {
    collect_triggers(EffectTrigger::ON_START_OF_BATTLE, event.receiver);
}

void EventResolver::_handle_check_end_of_battle(const Event&) {
    // Cleared on each visit, and a visit comes once per row step, so marks set during one row do
    // not carry over into the next.
    _already_triggered.clear();
    // The first visit lifts the turn from -1 to 0. From then on _handle_change_stack queues a
    // freeze roll for each FREEZE gain.
    if (_current_turn < 0) _current_turn = 0;
    bool left_present = false;
    bool right_present = false;
    for (const auto& hero : *_chars) {
        if (!hero->is_on_grid()) continue;
        (hero->is_left_side ? left_present : right_present) = true;
    }
    if (left_present && right_present) {
        // Tested only while both sides still stand, so a battle decided on its last permitted row
        // still gets a result. With a limit of 3, turns 0, 1 and 2 are played and the check that
        // finds turn 3 aborts.
        if (_current_turn >= _setup.max_battle_turns) {
            _abort("the battle lasted " + std::to_string(_current_turn) + " turns");
            return;
        }
        const int row = _next_row;
        // The group ends in CHECK_END_OF_BATTLE, which brings control back here for the next row.
        // Deaths and the move forward come twice, so that both the fight and the next check start
        // from a settled board.
        _push_in_order({
            Event(Event::ACTIVATE_ROW, row),
            Event(Event::ENSURE_CORRECT_FREEZE_TURNS, row),
            Event(Event::CHECK_CHARACTERS_DIED),
            Event(Event::MOVE_EVERYBODY_FORWARD),
            Event(Event::FIGHT_ROW, row),
            Event(Event::CHECK_CHARACTERS_DIED),
            Event(Event::MOVE_EVERYBODY_FORWARD),
            Event(Event::CHECK_END_OF_BATTLE),
        });
        ++_next_row;
        // The counters move on while the row is only queued; its events carry their own copy in
        // row. If GRID_SIZE were 3, queuing row 2 would set _next_row to 0 and raise _current_turn
        // before row 2 is handled.
        if (_next_row >= GridPos::GRID_SIZE) {
            _next_row = 0;
            ++_current_turn;
        }
        return;
    }
    // 1 means only the left side still stands, -1 only the right, and 0 that neither has a hero on
    // the grid.
    const int result = left_present ? 1 : (right_present ? -1 : 0);
    _actions.emplace_back(Action::END_OF_BATTLE, 0);
    // Pushed below the emissions, so the result is recorded after the end-of-battle triggers were
    // collected. No further CHECK_END_OF_BATTLE is queued, which ends the row loop.
    _push(Event(Event::BATTLE_RESULT, result));
    emit_event_sorted(Event::EMIT_END_OF_BATTLE, result);
}

void EventResolver::_handle_emit_end_of_battle(const Event& event) {
    collect_triggers(EffectTrigger::ON_END_OF_BATTLE, event.receiver);
}

void EventResolver::_handle_battle_result(const Event& event) {
    _actions.emplace_back(Action::BATTLE_RESULT, event.data);
}

void EventResolver::_handle_activate_row(const Event& event) {
    const int64_t row = event.data;
    _actions.emplace_back(Action::ACTIVATE_ROW, row);
    bool cloud_due = false;
    if (row == 0) {
        // Counts turns, since row 0 comes up once per turn. Nothing here resets it: from 2 it goes
        // to 1, then to 0 with a cloud, then to -1 with another, so once due the cloud returns
        // each turn.
        --_time_till_poison_cloud;
        cloud_due = _time_till_poison_cloud <= 0;
    }
    // Straight onto the stack, last handled first: the counters drop first, the row's
    // activations come last.
    emit_event_sorted(Event::EMIT_ROW_ACTIVATED, row);
    _push(Event(Event::CHECK_CHARACTERS_DIED));
    emit_event_sorted(Event::EMIT_CHECK_FOR_POISON, row);
    if (cloud_due) _push(Event(Event::APPLY_POISON_CLOUD));
    _push(Event(Event::CHECK_FREEZE_ROW, row));
    _push(Event(Event::DECREMENT_FREEZE_COUNTERS));
}

void EventResolver::_handle_emit_row_activated(const Event& event) {
    // The row is compared when the notification is handled, not when it was sent, so a hero that
    // has moved in between counts by its present cell.
    if (_character(event.receiver).get_grid_pos().y != event.data) return;
    collect_triggers(EffectTrigger::ON_ROW_ACTIVATED, event.receiver);
}

void EventResolver::_handle_emit_check_for_poison(const Event& event) {
    if (_character(event.receiver).get_grid_pos().y != event.data) return;
    check_for_poison(event.receiver, _events);
}

void EventResolver::_handle_show_tooltip(const Event& event) {
    _actions.emplace_back(Action::SHOW_TOOLTIP, 0, event.receiver);
}

void EventResolver::double_poison_cloud_damage() {
    // Comparing with half the cap avoids a product beyond it. With a cap of 100, 49 becomes 98,
    // while 50 and 60 both become 100.
    _poison_cloud_damage =
        _poison_cloud_damage >= MAX_POISON_CLOUD_DAMAGE / 2 ? MAX_POISON_CLOUD_DAMAGE : _poison_cloud_damage * 2;
}

}  // namespace game
