/*
 * Computes a number of rerolls for the receiver and hands it on as one event, independent of how
 * many targets were selected.
 */
#include "game/data/actions/character_effect_action_gain_reroll.h"

#include "game/data/character.h"

namespace game {

int CharacterEffectActionGainReroll::get_roll_amount(const EffectActionEnvironment& environment,
                                                     const Character& receiver, const Character* other,
                                                     int64_t trigger_amount, int filter_count) const {
    return get_amount(environment, receiver, other, trigger_amount, filter_count, amount_type, amount_modifier);
}

void CharacterEffectActionGainReroll::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "amount_type", amount_type, false);
}

void CharacterEffectActionGainReroll::_append_events(const Run& run, std::vector<Event>& out) const {
    // The other hero is null because the gain belongs to no target.
    const int amount = get_roll_amount(run.environment, run.receiver, nullptr, run.amount, run.filter_count);
    // A zero amount is still appended, not turned into a prevented event.
    out.emplace_back(Event::GAIN_REROLL, amount, run.receiver_id);
}

}  // namespace game
