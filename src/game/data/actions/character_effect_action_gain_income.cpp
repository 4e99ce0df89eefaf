/*
 * Computes an income amount for the receiver and appends it as one event; the increase itself is
 * left to whatever handles that event.
 */
#include "game/data/actions/character_effect_action_gain_income.h"

#include "game/data/character.h"

namespace game {

int CharacterEffectActionGainIncome::get_income_amount(const EffectActionEnvironment& environment,
                                                       const Character& receiver, const Character* other,
                                                       int64_t trigger_amount, int filter_count) const {
    return get_amount(environment, receiver, other, trigger_amount, filter_count, amount_type, amount_modifier);
}

void CharacterEffectActionGainIncome::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "amount_type", amount_type, false);
}

void CharacterEffectActionGainIncome::_append_events(const Run& run, std::vector<Event>& out) const {
    // The null other hero keeps the amount independent of the targets.
    const int amount = get_income_amount(run.environment, run.receiver, nullptr, run.amount, run.filter_count);
    // There is no test for zero or for an empty selection, so each run adds exactly one event.
    out.emplace_back(Event::GAIN_INCOME, amount, run.receiver_id);
}

}  // namespace game
