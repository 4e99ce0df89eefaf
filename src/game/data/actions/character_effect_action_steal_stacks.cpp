/*
 * Computes how many stacks to take from each target and emits that number as the target's event.
 * The choice of which stacks move is not made here, as the event carries just an amount.
 */
#include "game/data/actions/character_effect_action_steal_stacks.h"

#include "game/data/character.h"

namespace game {

int CharacterEffectActionStealStacks::get_steal_amount(const EffectActionEnvironment& environment,
                                                       const Character& receiver, const Character* other,
                                                       int64_t trigger_amount, int filter_count) const {
    return get_amount(environment, receiver, other, trigger_amount, filter_count, amount_type, amount_modifier);
}

void CharacterEffectActionStealStacks::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "amount_type", amount_type, true);
}

void CharacterEffectActionStealStacks::_append_events(const Run& run, std::vector<Event>& out) const {
    _per_target(run, out, [&](int target_id) -> std::optional<Event> {
        // Measured anew for each target, with that target as the other hero; the amounts are not
        // summed or shared out between targets.
        return _target_event(
            run, target_id,
            get_steal_amount(run.environment, run.receiver, &run.hero(target_id), run.amount, run.filter_count));
    });
}

}  // namespace game
