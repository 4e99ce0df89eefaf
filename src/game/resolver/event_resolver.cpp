/*
 * Turns a list of starting events into a list of actions by working through a stack of events
 * until the stack is empty and no hero waits with triggers. resolve clears the state of the last
 * run, then takes the top entry, and handle_event sends it to the handler of its type, which may
 * push further events to be handled before the older ones. An event meant for many heroes is
 * either copied once per receiver or kept as one stack entry with a record beside it. Both forms
 * must give the same receivers in the same order and count the same against the limits.
 */
#include "game/resolver/event_resolver.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "game/data/actions/effect_action_environment.h"

namespace game {

// Receivers of these types that would collect nothing are counted by _take_fan_out without ever
// reaching handle_event. A type may be listed only while its handling does nothing beyond offering
// the trigger, and it must also stand in the first group of cases in handle_event.
const std::array<bool, Event::TYPE_COUNT> EventResolver::PURE_NOTIFICATIONS = [] {
    std::array<bool, Event::TYPE_COUNT> table{};
    for (EventType type : {
             Event::EMIT_ATTACKED,
             Event::EMIT_AFTER_ATTACK,
             Event::EMIT_DAMAGE_DEALT,
             Event::EMIT_THORNS_DAMAGE_DEALT,
             Event::EMIT_REMOVED_FROM_GRID,
             Event::EMIT_CHARACTER_BURNED,
             Event::EMIT_EFFECT_TRIGGERED,
             Event::EMIT_CHARACTER_FROZEN,
             Event::BUFF_GAINED,
             Event::DEBUFF_GAINED,
             Event::ARMOR_REDUCED,
             Event::EMIT_HEALTH_GAINED,
             Event::ARMOR_GAINED,
             Event::CLEANSE_GAINED,
             Event::CLEANSE_REDUCED,
             Event::CHARGES_REDUCED,
             Event::ATTACK_GAINED,
             Event::THORNS_REDUCED,
             Event::THORNS_GAINED,
             Event::CHARACTER_FLUNG,
             Event::EMIT_SUMMONED,
             Event::EMIT_BOUGHT,
             Event::EMIT_SOLD,
             Event::EMIT_END_OF_TURN,
             Event::EMIT_START_OF_TURN,
             Event::EMIT_COINS_GAINED,
             Event::EMIT_SHOP_ROLLED,
             Event::EMIT_LEVEL_UP,
             Event::EMIT_COINS_SPENT,
         })
        table[static_cast<size_t>(type)] = true;
    return table;
}();

// Handled receiver by receiver from their record: their handlers read nothing but the event, and
// no emission of them is turned around on the stack.
const std::array<bool, Event::TYPE_COUNT> EventResolver::RECORDED_EMISSIONS = [] {
    std::array<bool, Event::TYPE_COUNT> table{};
    for (EventType type : {
             Event::EMIT_ROW_ACTIVATED,
             Event::EMIT_CHECK_FOR_POISON,
         })
        table[static_cast<size_t>(type)] = true;
    return table;
}();

// Computed from the two tables above, so it has to stay below them: statics of one source file are
// initialised in the order of their definitions, and read too early both would still be all false.
const std::array<bool, Event::TYPE_COUNT> EventResolver::RECORDED = [] {
    std::array<bool, Event::TYPE_COUNT> table{};
    for (size_t type = 0; type < table.size(); ++type)
        table[type] = PURE_NOTIFICATIONS[type] || RECORDED_EMISSIONS[type];
    return table;
}();

// The stack, the records and their pools are emptied together, because a marked stack entry finds
// its record only by being the last one of both lists.
void EventResolver::_clear_pending() {
    _events.clear();
    _fan_outs.clear();
    _fan_out_orders.clear();
    // No sort count is negative, so the next record is sure to store its order afresh instead of
    // pointing into the emptied pool.
    _fan_out_order_sort = -1;
    _fan_out_live.clear();
    _fan_out_extra = 0;
}

// Keeps a pointer to the caller's list, not a copy, so the list has to outlive the resolution and
// whatever asks about its heroes afterwards.
void EventResolver::reset(CharacterList& characters) {
    _chars = &characters;
    _clear_pending();
    _actions.clear();
    _board.reset(characters);
    _slots_used = _setup.slots_used;
    _world_state.freeze_states.clear();
    _world_state.burn_tiles.clear();
    _world_state.left_side_deaths = 0;
    _world_state.right_side_deaths = 0;
    _triggers.reset();
    _answer_masks.clear();
    _itself_needed.clear();
    for (std::vector<int>& list : _answering) list.clear();
    _answering_all.clear();
    _stats.clear();
    _already_triggered.clear();
    _kills.clear();
    // A negative row means no battle is under way; _abort relies on it to decide whether a draw
    // has to be written.
    _next_row = -1;
    _time_till_poison_cloud = TIME_UNTIL_POISON_CLOUD;
    _poison_cloud_damage = POISON_CLOUD_START_DAMAGE;
    _event_log.clear();
    _unhandled_logged.fill(false);
}

// The returned list belongs to the resolver and is emptied by the next reset, so a caller that
// needs it longer has to copy it.
const std::vector<Action>& EventResolver::resolve(const std::vector<Event>& initial_events, CharacterList& chars_in) {
    // Has to run before the death counts below are filled in, since it sets them to zero.
    reset(chars_in);
    // Deaths earlier in the round count for the amounts that count allies killed.
    if (_setup.action_environment) {
        _world_state.left_side_deaths = _setup.action_environment->get_allies_killed(true);
        _world_state.right_side_deaths = _setup.action_environment->get_allies_killed(false);
    }
    update_support_arrays(static_cast<int>(chars_in.size()));
    // Events are taken from the back, so the last initial event is handled first: given A, B, the
    // loop starts with B.
    _events.assign(initial_events.begin(), initial_events.end());
    _outcome = Outcome::FINISHED;
    _handled_events = 0;
    // Kept in a local and stored once: the loop runs for every event.
    size_t peak = _events.size();

    _resolving = true;
    _board.begin_resolution();
    // An empty stack alone does not end the loop, because a waiting hero can still bring new
    // events.
    while (!_events.empty() || _triggers.has_waiting()) {
        // Both limits are tested before anything is taken, so a run that goes over one stops with
        // the event still unhandled and then dropped by _abort.
        if (_pending_count() >= MAX_PENDING_EVENTS) {
            _abort("You probably got an endless loop somewhere: " + std::to_string(_pending_count()) +
                   " events pending");
            break;
        }
        if (_handled_events >= _setup.max_handled_events) {
            _abort("You probably got an endless loop somewhere: " + std::to_string(_handled_events) +
                   " events handled");
            break;
        }
        // While a batch is open the next hero has to wait. Otherwise the triggers of the first one
        // in line go in before the next event is taken, ahead of older events. With an empty stack
        // append_triggers must add at least one event, as the code below reads the back of it.
        if (!_triggers.batch_open() && _triggers.has_waiting()) {
            append_triggers(_triggers.waiting().front(), _events);
            _triggers.open_batch();
        }
        // Measured after the triggers came in and before anything is taken, when the stack is at
        // its highest for this turn.
        peak = std::max(peak, _pending_count());
        // Counted before it is handled; _take_fan_out builds on this and adds only the receivers
        // after its first.
        ++_handled_events;
        // A marked entry is left on the stack here: _take_fan_out removes it once its last
        // receiver is done, so it may be met over several turns.
        if (_events.back().receiver == FAN_OUT_RECEIVER) {
            _take_fan_out();
        } else {
            // Copied and popped before handling: the handler may push events, which can move the
            // stack's storage and would leave a reference dangling.
            const Event event = _events.back();
            _events.pop_back();
            handle_event(event);
        }
        // _abort has emptied the stack, but the handler that called it may have pushed more before
        // returning; leaving here keeps that from being handled.
        if (_outcome == Outcome::ABORTED) break;
    }
    _resolving = false;
    _board.end_resolution();
    _peak_pending = peak;
    ENGINE_ASSERT(_outcome == Outcome::ABORTED || (!_triggers.batch_open() && !_triggers.has_waiting()),
                  "a resolution ended with a trigger batch open or heroes queued");
    return _actions;
}

// Only the first call has an effect, so the first reason is the one logged and a battle gets its
// result once, even if several limits are hit on the way out.
void EventResolver::_abort(const std::string& reason) {
    if (_outcome == Outcome::ABORTED) return;
    _outcome = Outcome::ABORTED;
    engine::log::error("resolver", "resolution stopped: {}", reason);
    _clear_pending();
    _triggers.clear();
    // A battle ends as a draw (its end marked once, also when its end-of-battle effects ran
    // away); a shop resolution keeps what it has.
    if (_next_row >= 0) {
        const bool end_marked = std::any_of(_actions.begin(), _actions.end(),
                                            [](const Action& a) { return a.type == Action::END_OF_BATTLE; });
        if (!end_marked) _actions.emplace_back(Action::END_OF_BATTLE, 0);
        _actions.emplace_back(Action::BATTLE_RESULT, 0);
    }
}

// Each case returns, so only a type without a case gets to the log at the end. There is no default
// label on purpose of that check: a compiler that warns about incomplete enum switches can then
// name a newly added type.
void EventResolver::handle_event(const Event& event) {
    switch (event.type) {
        // Notifications that carry nothing but the trigger they offer their receiver.
        case Event::EMIT_ATTACKED:
        case Event::EMIT_AFTER_ATTACK:
        case Event::EMIT_DAMAGE_DEALT:
        case Event::EMIT_THORNS_DAMAGE_DEALT:
        case Event::EMIT_REMOVED_FROM_GRID:
        case Event::EMIT_CHARACTER_BURNED:
        case Event::EMIT_EFFECT_TRIGGERED:
        case Event::EMIT_CHARACTER_FROZEN:
        case Event::BUFF_GAINED:
        case Event::DEBUFF_GAINED:
        case Event::ARMOR_REDUCED:
        case Event::EMIT_HEALTH_GAINED:
        case Event::ARMOR_GAINED:
        case Event::CLEANSE_GAINED:
        case Event::CLEANSE_REDUCED:
        case Event::CHARGES_REDUCED:
        case Event::ATTACK_GAINED:
        case Event::THORNS_REDUCED:
        case Event::THORNS_GAINED:
        case Event::CHARACTER_FLUNG:
        case Event::EMIT_SUMMONED:
        case Event::EMIT_BOUGHT:
        case Event::EMIT_SOLD:
        case Event::EMIT_END_OF_TURN:
        case Event::EMIT_START_OF_TURN:
        case Event::EMIT_COINS_GAINED:
        case Event::EMIT_SHOP_ROLLED:
        case Event::EMIT_LEVEL_UP:
        case Event::EMIT_COINS_SPENT:
            // Checks one direction only: a type in this group but missing from the table. A type
            // in the table with a handler of its own further down would pass unnoticed, so the two
            // lists have to be edited together.
            ENGINE_ASSERT(PURE_NOTIFICATIONS[static_cast<size_t>(event.type)], "a pure notification is listed so");
            _handle_pure_notification(event);
            return;
        case Event::LEAVE_TRIGGER_QUEUE: _handle_leave_trigger_queue(event); return;
        case Event::CHARACTER_ACTION: _handle_character_action(event); return;
        case Event::START_BATTLE: _handle_start_battle(event); return;
        case Event::EMIT_START_OF_BATTLE: _handle_emit_start_of_battle(event); return;
        case Event::CHECK_END_OF_BATTLE: _handle_check_end_of_battle(event); return;
        case Event::EMIT_END_OF_BATTLE: _handle_emit_end_of_battle(event); return;
        case Event::BATTLE_RESULT: _handle_battle_result(event); return;
        case Event::MOVE_EVERYBODY_FORWARD: _handle_move_everybody_forward(event); return;
        case Event::MOVE_EVERYBODY_FORWARD_CHECKING: _handle_move_everybody_forward_checking(event); return;
        case Event::MOVE_EVERYBODY_FORWARD_MOVING: _handle_move_everybody_forward_moving(event); return;
        case Event::CHECK_EMPTY_SLOT_AHEAD: _handle_check_empty_slot_ahead(event); return;
        case Event::EMIT_EMPTY_SLOT_AHEAD: _handle_emit_empty_slot_ahead(event); return;
        case Event::MOVE_FORWARD: _handle_move_forward(event); return;
        case Event::CHECK_CHARACTERS_DIED: _handle_check_characters_died(event); return;
        case Event::ACTIVATE_ROW: _handle_activate_row(event); return;
        case Event::EMIT_CHECK_FOR_POISON: _handle_emit_check_for_poison(event); return;
        case Event::EMIT_ROW_ACTIVATED: _handle_emit_row_activated(event); return;
        case Event::FIGHT_ROW: _handle_fight_row(event); return;
        case Event::FIGHT: _handle_fight(event); return;
        case Event::ATTACK: _handle_attack(event); return;
        case Event::DELAYED_DEAL_DAMAGE: _handle_delayed_deal_damage(event); return;
        case Event::DEAL_DAMAGE: _handle_deal_damage(event); return;
        case Event::DEAL_DAMAGE_FROM_ATTACK: _handle_deal_damage_from_attack(event); return;
        case Event::DEAL_DAMAGE_FROM_FIGHT: _handle_deal_damage_from_fight(event); return;
        case Event::DIE: _handle_die(event); return;
        case Event::BOTH_DIE: _handle_both_die(event); return;
        case Event::EMIT_DIED: _handle_emit_died(event); return;
        case Event::REMOVE_CHARACTER_FROM_GRID: _handle_remove_character_from_grid(event); return;
        case Event::REMOVE_CHARACTER_FROM_GRID_CLEANUP: _handle_remove_character_from_grid_cleanup(event); return;
        case Event::CHANGE_STATS: _handle_change_stats(event); return;
        case Event::CHANGE_STACK: _handle_change_stack(event); return;
        case Event::MOVE_ONE_BACK: _handle_move_one_back(event); return;
        case Event::TRY_SUMMON: _handle_try_summon(event); return;
        case Event::SUMMON: _handle_summon(event); return;
        case Event::SUMMONED: _handle_summoned(event); return;
        case Event::BOUGHT: _handle_bought(event); return;
        case Event::SOLD: _handle_sold(event); return;
        case Event::END_TURN: _handle_end_turn(event); return;
        case Event::START_TURN: _handle_start_turn(event); return;
        case Event::COIN_GAIN: _handle_coin_gain(event); return;
        case Event::SHOP_ROLLED: _handle_shop_rolled(event); return;
        case Event::APPLY_POISON: _handle_apply_poison(event); return;
        case Event::INCREASE_EXPERIENCE: _handle_increase_experience(event); return;
        case Event::GAIN_SLOT: _handle_gain_slot(event); return;
        case Event::REROLL_ONE: _handle_reroll_one(event); return;
        case Event::APPLY_POISON_CLOUD: _handle_apply_poison_cloud(event); return;
        case Event::SHOW_TOOLTIP: _handle_show_tooltip(event); return;
        case Event::CHECK_FREEZE: _handle_check_freeze(event); return;
        case Event::ACTION_PREVENTED: _handle_action_prevented(event); return;
        case Event::CHECK_FREEZE_ROW: _handle_check_freeze_row(event); return;
        case Event::CHANGE_CHARGES: _handle_change_charges(event); return;
        case Event::USE_THROWABLE_BUFFS: _handle_use_throwable_buffs(event); return;
        case Event::INCREASE_BUFFS: _handle_increase_buffs(event); return;
        case Event::COPY_EFFECT: _handle_copy_effect(event); return;
        case Event::STEAL_STACKS: _handle_steal_stacks(event); return;
        case Event::TRIGGER_EFFECT: _handle_trigger_effect(event); return;
        case Event::TRIGGER_STACK: _handle_trigger_stack(event); return;
        case Event::REROLL_SHOP: _handle_reroll_shop(event); return;
        case Event::DECREMENT_FREEZE_COUNTERS: _handle_decrement_freeze_counters(event); return;
        case Event::ENSURE_CORRECT_FREEZE_TURNS: _handle_ensure_correct_freeze_turns(event); return;
        case Event::RELIC_GAIN_COIN: _handle_relic_gain_coin(event); return;
        case Event::SHOW_RELIC_TOOLTIP: _handle_show_relic_tooltip(event); return;
        case Event::EMIT_LEVEL_UP_TO_ALL: _handle_emit_level_up_to_all(event); return;
        case Event::COINS_SPENT: _handle_coins_spent(event); return;
        case Event::CHECK_FOR_THORNS: _handle_check_for_thorns(event); return;
        case Event::CHECK_FOR_FREEZING: _handle_check_for_freezing(event); return;
        case Event::CHECK_FOR_POISONING: _handle_check_for_poisoning(event); return;
        case Event::RELIC_GIVE_HEALTH: _handle_relic_give_health(event); return;
        case Event::RELIC_GIVE_REROLL: _handle_relic_give_reroll(event); return;
        case Event::GAIN_REROLL: _handle_gain_reroll(event); return;
        case Event::GAIN_INCOME: _handle_gain_income(event); return;
        case Event::BURN_TILE: _handle_burn_tile(event); return;
        case Event::CHECK_FOR_BURN: _handle_check_for_burn(event); return;
        case Event::INCREMENT_BURN: _handle_increment_burn(event); return;
        case Event::CHECK_FOR_BURNING: _handle_check_for_burning(event); return;
        case Event::BURN_TILE_AND_TRIGGER: _handle_burn_tile_and_trigger(event); return;
        case Event::FIGHT_ADD_ACTION_DEAL_DAMAGE:
        case Event::GAIN_MORE_REWARDS:
        case Event::CHECK_FOR_DOUBLE_TRIGGER: return;  // No handler: dropped.
    }
    _log_unhandled(event);
}

// A valid type is reported once per resolution, as reset clears the marks. A number outside the
// enum is reported each time, since it must not be used as an index into them.
void EventResolver::_log_unhandled(const Event& event) {
    const int number = static_cast<int>(event.type);
    if (!Event::is_valid_type(number)) {
        engine::log::error("resolver", "unhandled event {}", number);
        return;
    }
    if (_unhandled_logged[static_cast<size_t>(number)]) return;
    _unhandled_logged[static_cast<size_t>(number)] = true;
    engine::log::warning("resolver", "unhandled event {}", Event::type_name(number));
}

// Handlers can push in reading order and then call this with the stack size from before. With X,
// A, B, C and first at 1 the stack becomes X, C, B, A, so A is handled first. Marked entries are
// matched to their records by depth alone, so the reversed part should hold no more than one of
// them.
void EventResolver::_run_in_pushed_order(size_t first) {
    ENGINE_ASSERT(first <= _events.size(), "the first pushed event lies within the stack");
    std::reverse(_events.begin() + static_cast<std::ptrdiff_t>(first), _events.end());
}

// The list is inserted back to front, so its first event ends on top and is handled first: A, B is
// stored as B, A.
void EventResolver::_push_in_order(std::initializer_list<Event> list) {
    _events.insert(_events.end(), std::rbegin(list), std::rend(list));
}

// For n = 3 the result is 2, 1, 0; zero or a negative n gives an empty list.
std::vector<int> EventResolver::range_reversed(int n) {
    std::vector<int> result;
    for (int i = n - 1; i >= 0; --i) result.push_back(i);
    return result;
}

std::vector<Event> EventResolver::get_sorted_events(EventType type, int64_t data, int subject, int target,
                                                    bool subject_and_target_first) {
    return get_sorted_events(Event(type, data, -1, subject, target), subject_and_target_first);
}

std::vector<Event> EventResolver::get_sorted_events(const Event& model, bool subject_and_target_first) {
    std::vector<Event> result;
    result.reserve(get_sorted_characters().size() + 2);
    _append_sorted(result, model, subject_and_target_first);
    return result;
}

// Adds in reverse of the order of handling, because the back is taken first. With the order 2, 0,
// 1, subject 0 and target 1 put first, it adds 2, 0, 1, so the target is handled first, then the
// subject, then hero 2. _append_fan_out has to keep to the same sequence.
void EventResolver::_append_copies(std::vector<Event>& out, const Event& model, bool subject_and_target_first) {
    const std::vector<int>& order = get_sorted_characters();
    // This runs for a good share of all events. A local copy, since the model may lie in the
    // list that grows, and room made once, still doubling.
    Event event = model;
    // Two more than the order, since a subject and a target on the grid but missing from the last
    // sort come in addition to it.
    const size_t needed = out.size() + order.size() + 2;
    // Reserving only what is needed could reallocate on each call. With 6 events, room for 8 and
    // an order of 5, 13 are needed and 16 reserved.
    if (out.capacity() < needed) out.reserve(std::max(needed, 2 * out.capacity()));
    auto add = [&](int receiver) {
        event.receiver = receiver;
        out.push_back(event);
    };
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (subject_and_target_first && (*it == event.subject || *it == event.target)) continue;
        add(*it);
    }
    if (subject_and_target_first) {
        const int subject = event.subject;
        const int target = event.target;
        if (_is_on_grid(subject)) add(subject);
        // A hero that is both subject and target gets one copy, not two.
        if (target != subject && _is_on_grid(target)) add(target);
    }
}

// Stands in for _append_copies: one marked stack entry plus a record of who receives it, so that
// heroes whose masks rule the trigger out cost almost nothing. Positions number the receivers in
// the order they are handled, starting at 0.
void EventResolver::_append_fan_out(const Event& model, bool subject_and_target_first) {
    ENGINE_ASSERT(_is_recorded(model.type), "only the recorded emissions are made records");
    const size_t type = static_cast<size_t>(model.type);
    const bool pure = PURE_NOTIFICATIONS[type];
    // The ranks read below have to belong to this same order, so it is fetched before the first of
    // them is asked for.
    const std::vector<int>& order = get_sorted_characters();
    const EffectTrigger::Trigger kind = OFFERED_TRIGGERS[type].trigger;
    const int subject = model.subject;
    const int target = model.target;
    // The order the loop takes them in: the target, the subject, then the board order but for them.
    std::array<int, 2> head{};
    uint32_t head_count = 0;
    // Places in the order of the subject and the target, which the body leaves out.
    int skipped[2] = {-1, -1};
    if (subject_and_target_first) {
        if (target != subject && _is_on_grid(target)) head[head_count++] = target;
        if (_is_on_grid(subject)) head[head_count++] = subject;
        skipped[0] = _board.rank(subject);
        if (target != subject) skipped[1] = _board.rank(target);
    }
    // A rank of -1 takes nothing off. With five heroes in the order, subject and target among
    // them, the body is 3 and the total 5. If the subject has left the grid since the sort, it is
    // in neither part and the total is 4.
    const uint32_t body = static_cast<uint32_t>(order.size()) - (skipped[0] >= 0) - (skipped[1] >= 0);
    const uint32_t total = head_count + body;
    if (total == 0) return;
    if (total == 1) {
        // One copy costs less than a record. A local first: the model may lie on the stack.
        Event event = model;
        event.receiver = head_count == 1 ? head[0] : -1;
        // Without a head the body holds exactly one hero, so the search ends within the order.
        for (size_t place = 0; event.receiver < 0; ++place) {
            if (static_cast<int>(place) != skipped[0] && static_cast<int>(place) != skipped[1])
                event.receiver = order[place];
        }
        _events.push_back(event);
        return;
    }
    // The live receivers, from the few heroes whose masks let them through, by position.
    const uint32_t live_first = static_cast<uint32_t>(_fan_out_live.size());
    const Event::TriggerOffer& offer = OFFERED_TRIGGERS[type];
    auto add_live = [&](int hero) {
        if (_about_another(hero, model, offer)) return;
        uint32_t position = 0;
        if (head_count > 0 && hero == head[0]) {
            position = 0;
        } else if (head_count > 1 && hero == head[1]) {
            position = 1;
        } else {
            const int place = _board.rank(hero);
            // A hero outside the order receives nothing, nor does a subject or target that left
            // the grid: it is skipped in the body and was not put in the head.
            if (place < 0 || place == skipped[0] || place == skipped[1]) return;
            // Takes off the skipped places that lie before this one. For the order 4, 2, 7, 1 with
            // subject 2 and target 7, hero 1 is at place 3 and gets 2 + 3 - 1 - 1 = 3, while hero
            // 4 gets 2.
            position = head_count + static_cast<uint32_t>(place) - (skipped[0] >= 0 && skipped[0] < place) -
                       (skipped[1] >= 0 && skipped[1] < place);
        }
        // Few at a time: kept sorted as they come.
        auto it = _fan_out_live.end();
        while (it != _fan_out_live.begin() + live_first && (it - 1)->position > position) --it;
        _fan_out_live.insert(it, LiveReceiver{position, hero});
    };
    // The other recorded types go through handle_event for each receiver, so they need no list of
    // live ones. A hero may be in only one of the two lists read here: _take_fan_out expects each
    // position once.
    if (pure) {
        for (int hero : _answering[static_cast<size_t>(kind)]) add_live(hero);
        for (int hero : _answering_all) add_live(hero);
    }
    // The order the record was made with, kept for finding its receivers again after a mask
    // changed: records made with the same order share it.
    if (_fan_out_order_sort != _board.sort_count()) {
        // Room up to the end of the last record's order is still in use; what lies beyond belonged
        // to finished records and is overwritten. If the last record uses places 0 to 5, the new
        // order starts at 6.
        const size_t kept = _fan_outs.empty() ? 0 : _fan_outs.back().order_first + _fan_outs.back().order_size;
        _fan_out_orders.resize(kept);
        _fan_out_orders.insert(_fan_out_orders.end(), order.begin(), order.end());
        _fan_out_order_first = static_cast<uint32_t>(kept);
        _fan_out_order_sort = _board.sort_count();
    }
    FanOut& fan_out = _fan_outs.emplace_back();
    fan_out.model = model;
    fan_out.model.receiver = -1;
    fan_out.kind = kind;
    fan_out.head = head;
    fan_out.head_count = head_count;
    fan_out.subject_and_target_first = subject_and_target_first;
    fan_out.pure = pure;
    fan_out.order_first = _fan_out_order_first;
    fan_out.order_size = static_cast<uint32_t>(order.size());
    fan_out.total = total;
    fan_out.live_first = live_first;
    fan_out.live_count = static_cast<uint32_t>(_fan_out_live.size()) - live_first;
    fan_out.live_next = 0;
    // Tells _take_fan_out later whether the live receivers found here still hold or the masks have
    // changed since.
    fan_out.mask_generation = _mask_generation;
    // The entry and its record are pushed together and later popped together, which keeps the
    // topmost marked entry paired with the last record.
    Event& entry = _events.emplace_back(fan_out.model);
    entry.receiver = FAN_OUT_RECEIVER;
    // The entry itself already counts as one pending event, so five receivers add four.
    _fan_out_extra += total - 1;
}

// Works on the order stored with the record, not the board's present one, which may have been
// sorted anew since. With the order 4, 2, 7, 1 and a head of 7, 2, position 3 leaves 1 to pass
// over: hero 4 uses it up, 2 and 7 are skipped, and hero 1 is returned.
int EventResolver::_fan_out_receiver(const FanOut& fan_out, uint32_t position) const {
    if (position < fan_out.head_count) return fan_out.head[position];
    uint32_t left = position - fan_out.head_count;
    for (uint32_t place = 0; place < fan_out.order_size; ++place) {
        const int hero = _fan_out_orders[fan_out.order_first + place];
        if (fan_out.subject_and_target_first && (hero == fan_out.model.subject || hero == fan_out.model.target))
            continue;
        if (left-- == 0) return hero;
    }
    ENGINE_ASSERT(false, "a position within the fan-out");
    return -1;
}

void EventResolver::_refresh_fan_out(FanOut& fan_out) {
    // Only the record on top is ever refreshed after it was made, so its receivers end the pool.
    _fan_out_live.resize(fan_out.live_first);
    // Starts at the first receiver not yet taken, so nobody already handled is offered the trigger
    // twice. Positions come out rising, as the cursor in _take_fan_out needs them.
    for (uint32_t position = fan_out.taken; position < fan_out.total; ++position) {
        const int hero = _fan_out_receiver(fan_out, position);
        if (!_masked_away(fan_out.kind, hero) &&
            !_about_another(hero, fan_out.model, OFFERED_TRIGGERS[static_cast<size_t>(fan_out.model.type)]))
            _fan_out_live.push_back(LiveReceiver{position, hero});
    }
    fan_out.live_count = static_cast<uint32_t>(_fan_out_live.size()) - fan_out.live_first;
    fan_out.live_next = 0;
    fan_out.mask_generation = _mask_generation;
}

// Called with the record's entry on top of the stack and its next receiver already counted by
// resolve. It goes on through further receivers only as long as the main loop would have picked
// them next, and otherwise returns with the record ready to continue.
void EventResolver::_take_fan_out() {
    ENGINE_ASSERT(!_fan_outs.empty(), "a fan-out entry has its record");
    if (!_fan_outs.back().pure) {
        // The receivers one by one, each handled as its own copy would be; the next follows at
        // once while its handler left nothing on the stack and the loop would take it next.
        for (;;) {
            // Looked up again on each turn, because a handler may add records and move their
            // storage.
            FanOut& record = _fan_outs.back();
            Event event = record.model;
            if (record.taken < record.head_count) {
                event.receiver = record.head[record.taken];
            } else {
                do {
                    // next_place remembers how far the order has been read, so continuing after an
                    // interruption needs no search from the start.
                    event.receiver = _fan_out_orders[record.order_first + record.next_place++];
                } while (record.subject_and_target_first &&
                         (event.receiver == record.model.subject || event.receiver == record.model.target));
            }
            // The last receiver's record and entry go before its handler runs, so events it pushes
            // never lie above a finished entry. Until then the entry stays, and pushed events are
            // handled before the next receiver.
            const bool last = ++record.taken == record.total;
            if (last) {
                _fan_out_live.resize(record.live_first);
                _fan_outs.pop_back();
                _events.pop_back();
            } else {
                // One receiver fewer is waiting. For the last one the entry leaves the stack
                // instead: three receivers take the extra count from 2 to 1 to 0, and then the
                // entry goes.
                --_fan_out_extra;
            }
            // Taken after the entry may have been popped, so any difference afterwards comes from
            // the handler.
            const size_t events_left = _events.size();
            const size_t records_left = _fan_outs.size();
            handle_event(event);
            if (last || _outcome == Outcome::ABORTED || _events.size() != events_left ||
                _fan_outs.size() != records_left)
                return;
            // The same tests as at the top of the loop in resolve: going back lets it stop the run
            // or bring in the waiting hero's triggers before the next receiver.
            if (_handled_events >= _setup.max_handled_events || (!_triggers.batch_open() && _triggers.has_waiting()))
                return;
            ++_handled_events;
        }
    }
    FanOut& fan_out = _fan_outs.back();
    // The record may have lain under other events while masks changed, which could let through
    // heroes left out before, or the reverse.
    if (fan_out.mask_generation != _mask_generation) _refresh_fan_out(fan_out);
    for (;;) {
        // The receiver at position taken is counted as handled already.
        const uint32_t position = fan_out.taken;
        uint32_t end = position + 1;
        const bool live = fan_out.live_next < fan_out.live_count &&
                          _fan_out_live[fan_out.live_first + fan_out.live_next].position == position;
        // Only a live receiver can collect a trigger, so it is offered directly, without the
        // detour through handle_event.
        if (live) {
            Event event = fan_out.model;
            event.receiver = _fan_out_live[fan_out.live_first + fan_out.live_next].hero;
            ++fan_out.live_next;
            collect_offered_trigger(event);
        } else if (_triggers.batch_open() || !_triggers.has_waiting()) {
            // The receivers left out up to the next one let through collect nothing: each is
            // counted, in one go, as far as the budget goes.
            const uint32_t next = fan_out.live_next < fan_out.live_count
                                      ? _fan_out_live[fan_out.live_first + fan_out.live_next].position
                                      : fan_out.total;
            const int64_t room = std::max<int64_t>(0, _setup.max_handled_events - _handled_events);
            // At position 2 with the next live receiver at 7, end is 3 and four more are skipped,
            // so taken becomes 7. With room for only one, taken becomes 4 and resolve stops the
            // run on its limit, just as it would with single copies.
            const uint32_t more = static_cast<uint32_t>(std::min<int64_t>(next - end, room));
            _handled_events += more;
            end += more;
        }
        const uint32_t count = end - position;
        fan_out.taken = end;
        if (fan_out.taken == fan_out.total) {
            // One of the receivers counted is the entry itself, popped below: five taken in one go
            // lower the extra count by four, to zero.
            _fan_out_extra -= count - 1;
            _fan_out_live.resize(fan_out.live_first);
            _fan_outs.pop_back();
            _events.pop_back();
            return;
        }
        _fan_out_extra -= count;
        // A trigger just collected may have put a hero in line, whose batch has to come before the
        // remaining receivers.
        if (_handled_events >= _setup.max_handled_events || (!_triggers.batch_open() && _triggers.has_waiting()))
            return;
        ++_handled_events;
    }
}

}  // namespace game
