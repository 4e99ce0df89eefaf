/*
 * Gives experience to the targets of a run: the lambda computes an amount for one target, and the
 * shared helpers turn it into that target's event. The settings used are the same ones that
 * validate checks.
 */
#include "game/data/actions/character_effect_action_increase_experience.h"

#include "game/data/character.h"

namespace game {

int CharacterEffectActionIncreaseExperience::get_experience_amount(const EffectActionEnvironment& environment,
                                                                   const Character& receiver, const Character* other,
                                                                   int64_t trigger_amount, int filter_count) const {
    return get_amount(environment, receiver, other, trigger_amount, filter_count, amount_type, amount_modifier);
}

void CharacterEffectActionIncreaseExperience::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "amount_type", amount_type, true);
}

void CharacterEffectActionIncreaseExperience::_append_events(const Run& run, std::vector<Event>& out) const {
    _per_target(run, out, [&](int target_id) -> std::optional<Event> {
        // The target is passed as the other hero, so an amount type that measures it can give each
        // target a different value.
        return _target_event(
            run, target_id,
            get_experience_amount(run.environment, run.receiver, &run.hero(target_id), run.amount, run.filter_count));
    });
}

}  // namespace game
