/*
 * Turns each target into an event whose payload packs a stack type, an amount and a stats mode.
 * The amount is measured and limited against the target's stack as it stands while the events are
 * built, so stack changes made later are not reflected in it.
 */
#include "game/data/actions/character_effect_action_change_stack.h"

#include "game/data/character.h"
#include "game/data/events/change_stack_info.h"

namespace game {

BuffStack::Type CharacterEffectActionChangeStack::get_buff_type(const EffectActionEnvironment&, const Character&,
                                                                const Character*, int64_t, int) const {
    return buff_type;
}

int CharacterEffectActionChangeStack::get_buff_amount(const EffectActionEnvironment& environment,
                                                      const Character& receiver, const Character* other,
                                                      int64_t trigger_amount, int filter_count) const {
    const int amount = _get_divided_amount(environment, receiver, other, trigger_amount, filter_count, amount_type,
                                           amount_modifier, divisor, DIVIDED_TYPES);
    // The other hero's present stack is the base for the headroom; without another hero the base
    // is 0.
    return _limit_headroom(amount, other ? other->get_stack_amount(buff_type) : 0, max_value);
}

void CharacterEffectActionChangeStack::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    if (!BuffStack::is_valid_type(buff_type)) issues.emplace_back("buff_type: names no stack type");
    _check_amount_type(issues, "amount_type", amount_type);
    _check_divisor(issues, "amount_type", amount_type, divisor, DIVIDED_TYPES);
}

void CharacterEffectActionChangeStack::_append_events(const Run& run, std::vector<Event>& out) const {
    _per_target(run, out, [&](int target_id) -> std::optional<Event> {
        const Character& target = run.hero(target_id);
        const BuffStack::Type type =
            get_buff_type(run.environment, run.receiver, &target, run.amount, run.filter_count);
        const int amount = get_buff_amount(run.environment, run.receiver, &target, run.amount, run.filter_count);
        // Zero can come from the amount itself or from a stack with no headroom left. The
        // prevented event names the receiver, not the target.
        if (amount == 0) return prevented_event(run.receiver_id);
        ChangeStackInfo info(type, amount);
        // Must be set before get_serialized packs the record, or the authored mode would be
        // missing from the event.
        info.stats_mode = stats_mode;
        return _target_event(run, target_id, info.get_serialized());
    });
}

}  // namespace game
