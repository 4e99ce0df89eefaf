/*
 * Answers a run with a single INCREMENT_BURN event, however many targets were selected. The amount
 * is either shared or divided, and is limited last.
 */
#include "game/data/actions/character_effect_action_increment_burn.h"

#include "game/data/character.h"

namespace game {

int CharacterEffectActionIncrementBurn::get_burn_amount(const EffectActionEnvironment& environment,
                                                        const Character& receiver, const Character* other,
                                                        int64_t trigger_amount, int filter_count) const {
    const int amount = _get_divided_amount(environment, receiver, other, trigger_amount, filter_count, amount_type,
                                           amount_modifier, divisor, DIVIDED_TYPES);
    // Limiting after the division makes max_value bound the final number: with max_value 5, a
    // divided result of 8 becomes 5.
    return _limit_absolute(amount, max_value);
}

void CharacterEffectActionIncrementBurn::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "amount_type", amount_type, false);
    _check_divisor(issues, "amount_type", amount_type, divisor, DIVIDED_TYPES);
}

void CharacterEffectActionIncrementBurn::_append_events(const Run& run, std::vector<Event>& out) const {
    // The burn belongs to no single target, so null is passed as the other hero.
    const int amount = get_burn_amount(run.environment, run.receiver, nullptr, run.amount, run.filter_count);
    out.emplace_back(Event::INCREMENT_BURN, amount, run.receiver_id);
}

}  // namespace game
