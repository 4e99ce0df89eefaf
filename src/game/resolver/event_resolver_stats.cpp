// Stat, stack, charge and status events: health and attack changes, stack
// changes with the buff relic and cleanse, charges, freeze rolls and counters,
// poison and the poison cloud, and the on-hit checks.

#include <algorithm>
#include <array>

#include "engine/core/assert.h"
#include "game/data/events/change_charges_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/status_check_flags.h"

namespace game {

namespace {

// The hero is receiver, subject and target at once, as the change is its own doing. A negative
// amount takes stacks away.
Event stack_change(BuffStack::Type type, int amount, int hero) {
    return Event(Event::CHANGE_STACK, ChangeStackInfo(type, amount).get_serialized(), hero, hero, hero);
}

}  // namespace

void EventResolver::_handle_change_stats(const Event& event) {
    Character& hero = _character(event.target);
    ChangeStatsInfo info = ChangeStatsInfo::deserialize(event.data);
    // Attack never falls below 1.
    info.attack = std::max(1 - hero.get_attack(), info.attack);
    _actions.emplace_back(Action::CHANGE_STATS, info.get_serialized(), event.subject, event.target);
    ENGINE_ASSERT(info.health >= 0, "losing health is damage, not a stat change");
    hero.change_stats(std::max(0, info.health), info.attack, static_cast<Character::StatsMode>(info.stats_mode));
    // A zero change or a loss raises no notification. When both values rise, the attack round is
    // pushed last and so is handled before the health round.
    if (info.health > 0) emit_event_sorted(Event::EMIT_HEALTH_GAINED, info.health, event.subject, event.target);
    if (info.attack > 0) emit_event_sorted(Event::ATTACK_GAINED, info.attack, event.subject, event.target);
}

// Works out what the cleanse removes and queues it as events without changing the hero or the tile
// itself. Returns the cleanse left over, which the caller adds as a stack. Against bad stacks of 3
// and 1, a cleanse of 3 takes 2 and 1 and returns 0; a cleanse of 6 takes 3 and 1 and returns 2.
int EventResolver::_spend_cleanse(int hero, int cleanse, std::vector<Event>& queued) {
    const Character& character = _character(hero);
    // left counts down while lost counts up, so their sum stays at the amount the entry began
    // with.
    struct Entry {
        BuffStack::Type type = BuffStack::INVALID;
        int left = 0;
        int lost = 0;
        bool is_tile = false;
    };
    // Every bad kind once, and the tile under the hero.
    std::array<Entry, BuffStack::TYPE_COUNT + 1> entries{};
    size_t count = 0;
    for (const BuffStack& stack : character.get_stacks()) {
        if (!BuffStack::is_good(stack.type) && count < entries.size()) entries[count++] = {stack.type, stack.amount};
    }
    // A hero off the grid stands on no tile, so no cell is looked up for it.
    const BurnTile* tile = character.is_on_grid()
                               ? _world_state.burn_tiles.get_tile(character.get_grid_pos(), character.is_left_side)
                               : nullptr;
    // The fire takes part in the rounds like a bad stack, but is_tile makes its loss a BURN_TILE
    // event, because it belongs to the cell and not to the hero.
    if (tile && tile->amount > 0 && count < entries.size())
        entries[count++] = {BuffStack::BURNING, tile->amount, 0, true};
    // Round robin: each pass takes 1 from every entry still above 0.
    std::array<size_t, BuffStack::TYPE_COUNT + 1> first_lost{};
    size_t losers = 0;
    bool removed = true;
    // The removed flag ends the loop once all entries are at 0 with cleanse still left; without it
    // the loop would spin forever.
    while (cleanse > 0 && removed) {
        removed = false;
        for (size_t i = 0; i < count && cleanse > 0; ++i) {
            Entry& entry = entries[i];
            if (entry.left <= 0) continue;
            --entry.left;
            --cleanse;
            // True only for an entry's first loss, so each index is noted once and first_lost
            // cannot overflow.
            if (entry.lost++ == 0) first_lost[losers++] = i;
            removed = true;
        }
    }
    for (size_t k = 0; k < losers; ++k) {
        const Entry& entry = entries[first_lost[k]];
        queued.push_back(entry.is_tile ? Event(Event::BURN_TILE, -entry.lost, hero, hero, hero)
                                       : stack_change(entry.type, -entry.lost, hero));
    }
    return cleanse;
}

void EventResolver::_handle_change_stack(const Event& event) {
    const int s = event.subject;
    const int t = event.target;
    Character& hero = _character(t);
    ChangeStackInfo request = ChangeStackInfo::deserialize(event.data);
    const auto type = static_cast<BuffStack::Type>(request.type);
    const bool good = BuffStack::is_good(type);
    const auto mode = static_cast<Character::StatsMode>(request.stats_mode);
    int n = request.amount;
    // The relic raises good stacks gained on the grid outside battle, never losses or bad stacks.
    // With a bonus of 2, a gain of 3 becomes 5.
    if (!request.ignore_buff_relic && n > 0 && good && !hero.is_in_battle && hero.is_on_grid()) {
        n += _setup.buff_increase_relic_amount;
    }
    // Written back so that the notification below carries the raised amount.
    request.amount = n;

    // The reductions go straight onto the stack: they run after the notifications pushed
    // below, the last queued first.
    int applied = n;
    if (!good && n > 0) {
        const int cleanse = hero.get_stack_amount(BuffStack::CLEANSE);
        if (cleanse > 0) {
            // Cleanse is used up one for one against the incoming bad stack. For 5 poison against
            // 2 cleanse, 2 cleanse go and 3 poison land; for 2 against 5, 2 cleanse go and nothing
            // lands.
            _push(stack_change(BuffStack::CLEANSE, -std::min(n, cleanse), t));
            applied = std::max(0, n - cleanse);
        }
    } else if (type == BuffStack::CLEANSE && n > 0) {
        // Only the cleanse that found nothing to remove stays on the hero as a stack.
        applied = _spend_cleanse(t, n, _events);
    }
    if (applied < 0) {
        // Only what the hero holds can be taken away.
        int held = 0;
        for (const BuffStack& stack : hero.get_stacks(mode)) {
            if (stack.type == type) held = stack.amount;
        }
        // Both numbers are negative or 0, so the maximum is the smaller loss: asking for -5 with 3
        // held gives -3, and with none held 0. The amount is looked up in the same mode the change
        // is made in.
        applied = std::max(applied, -held);
    }
    if (applied != 0) hero.change_stack(type, applied, mode);
    const auto action_type = request.source_type == ChangeStackInfo::POISON_CLOUD
                                 ? Action::CHANGE_STACK_FROM_POISON_CLOUD
                                 : Action::CHANGE_STACK;
    // Recorded even when the applied amount is 0, so the replay also learns of a change that was
    // fully absorbed.
    _actions.emplace_back(action_type, ChangeStackInfo(type, applied).get_serialized(), s, t);

    if (n > 0) {
        // The notification carries the whole request, even when cleanse absorbed it.
        emit_event_sorted(good ? Event::BUFF_GAINED : Event::DEBUFF_GAINED, request.get_serialized(), s, t);
        switch (type) {
            case BuffStack::ARMOR: emit_event_sorted(Event::ARMOR_GAINED, n, s, t); break;
            case BuffStack::CLEANSE: emit_event_sorted(Event::CLEANSE_GAINED, n, s, t); break;
            case BuffStack::THORNS: emit_event_sorted(Event::THORNS_GAINED, n, s, t); break;
            case BuffStack::FREEZE:
                // Before the row steps the start of battle rolls for everybody.
                if (_current_turn >= 0) _push(Event(Event::CHECK_FREEZE, 0, t));
                break;
            default: break;
        }
    } else if (n < 0) {
        if (type == BuffStack::ARMOR) emit_event_sorted(Event::ARMOR_REDUCED, n, s, t);
        if (type == BuffStack::CLEANSE) emit_event_sorted(Event::CLEANSE_REDUCED, n, s, t);
    }
}

void EventResolver::_handle_change_charges(const Event& event) {
    const ChangeChargesInfo info = ChangeChargesInfo::deserialize(event.data);
    _character(event.target).change_charges_by(info.amount, static_cast<Character::StatsMode>(info.stats_mode));
    _actions.emplace_back(Action::CHANGE_CHARGES, info.amount, event.subject, event.target);
}

void EventResolver::_handle_check_freeze(const Event& event) {
    const int index = event.receiver;
    const Character& hero = _character(index);
    // Outside battle, or while the hero is already frozen, no random number is drawn and no chance
    // is recorded.
    if (!hero.is_in_battle || is_frozen(index)) return;
    const int freeze = hero.get_stack_amount(BuffStack::FREEZE);
    if (freeze <= 0) return;
    // Right after the roll's FREEZE_CHANCE.
    if (freeze_by_chance(index, freeze)) _actions.emplace_back(Action::FREEZE, 0, index);
}

void EventResolver::_handle_check_freeze_row(const Event& event) {
    // Last in board order pushed first, so the checks run in board order.
    const std::vector<int>& order = get_sorted_characters();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (_character(*it).get_grid_pos().y == event.data) _push(Event(Event::CHECK_FREEZE, 0, *it));
    }
}

void EventResolver::_handle_decrement_freeze_counters(const Event&) {
    for (int index : get_sorted_characters()) {
        FreezeState& state = _world_state.freeze_states[static_cast<size_t>(index)];
        if (!state.frozen) continue;
        // Counts row steps, not turns, since the event comes with each ACTIVATE_ROW. From 2 the
        // first step leaves 1 and the hero stays frozen; the second reaches 0 and thaws it.
        if (--state.row_turns_left > 0) continue;
        state.frozen = false;
        state.row_turns_left = 0;
        _actions.emplace_back(Action::UNFREEZE, 0, index);
    }
}

void EventResolver::_handle_ensure_correct_freeze_turns(const Event& event) {
    for (size_t i = 0; i < _chars->size(); ++i) {
        FreezeState& state = _world_state.freeze_states[i];
        if (state.frozen && (*_chars)[i]->get_grid_pos().y == event.data) {
            // A hero frozen in its own row's step has that row counted as already used. If
            // FREEZE_ROW_TURNS were 3, a fresh 3 would become 2, while a hero already down to 1
            // keeps 1.
            state.row_turns_left = std::min(state.row_turns_left, FREEZE_ROW_TURNS - 1);
        }
    }
}

void EventResolver::_handle_action_prevented(const Event& event) {
    _actions.emplace_back(Action::ACTION_PREVENTED, 0, event.receiver);
}

void EventResolver::_handle_apply_poison(const Event& event) {
    // The same tick as in _handle_emit_check_for_poison but without the row test, so it comes
    // wherever the hero stands.
    check_for_poison(event.receiver, _events);
}

void EventResolver::_handle_apply_poison_cloud(const Event&) {
    _actions.emplace_back(Action::APPLY_POISON_CLOUD, _poison_cloud_damage);
    // The cloud goes through the ordinary stack change, so a hero's cleanse can absorb it; the
    // source type only selects a separate action for the replay.
    ChangeStackInfo cloud(BuffStack::POISON, _poison_cloud_damage);
    cloud.source_type = ChangeStackInfo::POISON_CLOUD;
    // Last in board order pushed first, so the cloud reaches the heroes in board order.
    const std::vector<int>& order = get_sorted_characters();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (_character(*it).is_on_grid()) _push(Event(Event::CHANGE_STACK, cloud.get_serialized(), 0, *it, *it));
    }
    // Doubled after the events are built, so this cloud deals the present amount and the next one
    // the raised amount.
    double_poison_cloud_damage();
}

void EventResolver::_handle_check_for_thorns(const Event& event) {
    check_for_thorns(event.subject, event.target, _events);
}

void EventResolver::_handle_check_for_freezing(const Event& event) {
    const StatusCheckFlags flags = StatusCheckFlags::deserialize(event.data);
    // How the hit was made travels packed in event.data, since the check runs as its own event
    // after the hit.
    check_for_freezing(event.subject, event.target, flags.is_thrown, flags.is_ranged, _events);
}

void EventResolver::_handle_check_for_poisoning(const Event& event) {
    const StatusCheckFlags flags = StatusCheckFlags::deserialize(event.data);
    check_for_poisoning(event.subject, event.target, flags.is_thrown, flags.is_ranged, _events);
}

void EventResolver::_handle_check_for_burning(const Event& event) {
    // Needs no thrown flag, because the fire is put down to the attacker in either case.
    check_for_burning(event.subject, event.target, StatusCheckFlags::deserialize(event.data).is_ranged, _events);
}

}  // namespace game
