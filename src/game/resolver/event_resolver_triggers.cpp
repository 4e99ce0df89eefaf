// Pending triggers: which effect answers a notification, the queue of heroes
// waiting to act, and the batch of events one hero's triggers become.

#include <algorithm>
#include <bit>

#include "engine/core/assert.h"
#include "game/data/character_filter.h"
#include "game/data/events/trigger_effect_info.h"
#include "game/resolver/event_resolver.h"

namespace game {

namespace {

const CharacterEffect* first_effect(const CharacterData* data) {
    if (!data || data->effects.empty()) return nullptr;
    return &data->effects.front();
}

}  // namespace

const std::array<Event::TriggerOffer, Event::TYPE_COUNT> EventResolver::OFFERED_TRIGGERS = [] {
    std::array<Event::TriggerOffer, Event::TYPE_COUNT> table{};
    for (int type = 0; type < Event::TYPE_COUNT; ++type) {
        if (auto offer = Event::offered_trigger(static_cast<Event::EventType>(type)))
            table[static_cast<size_t>(type)] = *offer;
    }
    return table;
}();

bool EventResolver::is_loop_breaker(EffectTrigger::Trigger kind) {
    return std::find(LOOP_BREAKER_TRIGGERS.begin(), LOOP_BREAKER_TRIGGERS.end(), kind) != LOOP_BREAKER_TRIGGERS.end();
}

const CharacterEffect* EventResolver::_effect_of(int receiver, bool from_copy) const {
    const Character& hero = _character(receiver);
    if (from_copy) return hero.effect_copy ? first_effect(hero.effect_copy->data.get()) : nullptr;
    return first_effect(hero.data.get());
}

bool EventResolver::_passes_check(TriggerEvent::Check check, int receiver) const {
    switch (check) {
        case TriggerEvent::Check::NONE: return true;
        case TriggerEvent::Check::FREE_CELL_AHEAD: return _has_free_cell_ahead(receiver);
    }
    return true;
}

const CharacterEffect* EventResolver::_answering_effect(EffectTrigger::Trigger kind, int receiver, int subject,
                                                        int target, int64_t amount, bool& from_copy) {
    from_copy = false;
    if (_cannot_answer(kind, receiver)) return nullptr;
    Character& hero = _character(receiver);
    const CharacterEffect* own = first_effect(hero.data.get());
    const CharacterEffect* copied = hero.effect_copy ? first_effect(hero.effect_copy->data.get()) : nullptr;
    auto answers = [&](const CharacterEffect* effect) {
        return effect && effect->gets_triggered(&_world_state, *_chars, kind, receiver, subject, target, amount);
    };
    if (!copied) return answers(own) ? own : nullptr;
    // A copy made this round replaces the own effect; an older one serves where the own effect is silent.
    hero.effect_copy->can_trigger = false;
    if (hero.effect_copy->game_round != _setup.game_round && answers(own)) return own;
    hero.effect_copy->can_trigger = true;
    from_copy = true;
    return answers(copied) ? copied : nullptr;
}

bool EventResolver::gets_triggered(EffectTrigger::Trigger kind, int receiver, int subject, int target, int64_t amount) {
    bool from_copy = false;
    return _answering_effect(kind, receiver, subject, target, amount, from_copy) != nullptr;
}

void EventResolver::collect_triggers(EffectTrigger::Trigger kind, int receiver, int subject, int target, int64_t amount,
                                     TriggerEvent::Check check) {
    bool from_copy = false;
    if (!_answering_effect(kind, receiver, subject, target, amount, from_copy)) return;
    _triggers.add(receiver, TriggerEvent{subject, target, amount, from_copy, check});
}

void EventResolver::_handle_pure_notification(const Event& event) {
    collect_offered_trigger(event);
    if (_resolving) _collect_run(event.type);
}

void EventResolver::_collect_run(EventType type) {
    // A sorted emission leaves one notification per receiver on the stack. The rest of the run
    // is taken here exactly as the loop would take it: each counts as handled, and the run
    // stops where the loop would open a trigger batch first or stop at its limit. Popping can
    // only lower the pending count, and collecting never aborts.
    const EffectTrigger::Trigger kind = OFFERED_TRIGGERS[static_cast<size_t>(type)].trigger;
    while (!_events.empty() && _events.back().type == type && _events.back().receiver != FAN_OUT_RECEIVER &&
           _handled_events < _setup.max_handled_events && (_triggers.batch_open() || !_triggers.has_waiting())) {
        ++_handled_events;
        // Most receivers are turned away by their mask alone: nothing to copy then.
        if (_masked_away(kind, _events.back().receiver)) {
            _events.pop_back();
            continue;
        }
        const Event next = _events.back();
        _events.pop_back();
        collect_offered_trigger(next);
    }
}

void EventResolver::_collect_offered(const Event::TriggerOffer& offer, const Event& event) {
    collect_triggers(offer.trigger, event.receiver, offer.passes_subject ? event.subject : -1,
                     offer.passes_target ? event.target : -1, offer.passes_amount ? event.data : 0);
}

std::vector<Event> EventResolver::execute_triggers(int receiver) {
    std::vector<Event> batch;
    append_triggers(receiver, batch);
    return batch;
}

void EventResolver::append_triggers(int receiver, std::vector<Event>& out) {
    out.emplace_back(Event::LEAVE_TRIGGER_QUEUE);
    const std::vector<TriggerEvent>& pending = _triggers.take(receiver);
    if (is_frozen(receiver)) {
        // Frozen since its triggers were collected: they are lost.
        out.emplace_back(Event::ACTION_PREVENTED, 0, receiver);
        return;
    }
    const Character& hero = _character(receiver);
    // The charge events of earlier firings are handled only later, so the batch counts for itself.
    int charges_left = hero.get_charges(Character::FORCE_BATTLE);
    int fired = 0;
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        const TriggerEvent& trigger = *it;
        if (!_passes_check(trigger.check, receiver)) continue;
        const CharacterEffect* effect = _effect_of(receiver, trigger.from_copied_effect);
        if (!effect || !effect->effect_trigger) continue;
        const CharacterEffectLevel* level = effect->get_effect_for_level(hero.get_level());
        if (!level) continue;
        const bool breaker = is_loop_breaker(effect->effect_trigger->trigger);
        const auto key = std::make_tuple(receiver, trigger.subject, trigger.target);
        if (breaker && _already_triggered.contains(key)) continue;
        // The same test the level applies when it spends a charge: 0 is a limit too.
        const bool uses_charges = level->has_charge_limit();
        if (uses_charges && charges_left <= 0) continue;
        _effect_events.clear();
        level->append_events(_effect_events, *_chars, receiver, trigger.subject, trigger.target, trigger.amount);
        if (_effect_events.empty()) continue;
        for (Event& event : _effect_events) event.from_copied_effect = trigger.from_copied_effect;

        out.emplace_back(Event::CHECK_FOR_BURN, 0, receiver);
        if (uses_charges) {
            --charges_left;
            _append_sorted(out, Event(Event::CHARGES_REDUCED, 0, -1, -1, receiver), true);
        }
        const TriggerEffectInfo info(receiver, trigger.subject, trigger.target, trigger.amount);
        _append_sorted(out, Event::with_trigger_effect_info(Event::EMIT_EFFECT_TRIGGERED, info, -1, receiver, -1),
                       true);
        out.insert(out.end(), _effect_events.begin(), _effect_events.end());
        ++fired;
        if (breaker) _already_triggered.insert(key);
    }
    if (fired > 0) out.emplace_back(Event::SHOW_TOOLTIP, 0, receiver);
}

uint64_t EventResolver::_answer_mask_of(int index) const {
    const Character& hero = _character(index);
    return hero.effect_copy ? ~uint64_t{0} : _kinds_answered(hero.data.get());
}

uint8_t EventResolver::_itself_needed_of(int index) const {
    const Character& hero = _character(index);
    if (hero.effect_copy || !hero.data || hero.data->effects.empty()) return 0;
    const std::optional<EffectTrigger>& trigger = hero.data->effects.front().effect_trigger;
    if (!trigger) return 0;
    uint8_t needed = 0;
    if (trigger->subject_filter && trigger->subject_filter->is_self) needed |= ITSELF_AS_SUBJECT;
    if (trigger->target_filter && trigger->target_filter->is_self) needed |= ITSELF_AS_TARGET;
    return needed;
}

void EventResolver::update_support_arrays(int count) {
    for (int i = 0; i < count; ++i) {
        const size_t index = _answer_masks.size();
        _answer_masks.push_back(0);
        _itself_needed.push_back(0);
        _set_answer_mask(index,
                         _chars && index < _chars->size() ? _answer_mask_of(static_cast<int>(index)) : ~uint64_t{0});
        _world_state.freeze_states.emplace_back();
        _triggers.add_hero();
        _stats.emplace_back();
    }
}

void EventResolver::_set_answer_mask(size_t index, uint64_t mask) {
    const int hero = static_cast<int>(index);
    // Lists of the kinds a mask has, each hero in them once; every bit counts as its own list.
    auto each_list = [&](uint64_t bits, auto&& apply) {
        if (bits == ~uint64_t{0}) {
            apply(_answering_all);
            return;
        }
        for (; bits != 0; bits &= bits - 1) {
            const auto kind = static_cast<size_t>(std::countr_zero(bits));
            if (kind < _answering.size()) apply(_answering[kind]);
        }
    };
    each_list(_answer_masks[index], [&](std::vector<int>& list) { std::erase(list, hero); });
    _answer_masks[index] = mask;
    _itself_needed[index] = _chars && index < _chars->size() ? _itself_needed_of(hero) : 0;
    each_list(mask, [&](std::vector<int>& list) { list.push_back(hero); });
}

}  // namespace game
