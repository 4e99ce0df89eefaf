/*
 * Computes one coin amount for the receiver and reports it as a single event, without going
 * through the selected targets.
 */
#include "game/data/actions/character_effect_action_coin_gain.h"

#include "game/data/character.h"

namespace game {

int CharacterEffectActionCoinGain::get_coin_amount(const EffectActionEnvironment& environment,
                                                   const Character& receiver, const Character* other,
                                                   int64_t trigger_amount, int filter_count) const {
    return get_amount(environment, receiver, other, trigger_amount, filter_count, amount_type, amount_modifier);
}

void CharacterEffectActionCoinGain::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "amount_type", amount_type, false);
}

void CharacterEffectActionCoinGain::_append_events(const Run& run, std::vector<Event>& out) const {
    // No other hero is passed, so the amount cannot be measured on a target.
    const int amount = get_coin_amount(run.environment, run.receiver, nullptr, run.amount, run.filter_count);
    // Appended whatever the amount is, zero included, and even when run.selected is empty.
    out.emplace_back(Event::COIN_GAIN, amount, run.receiver_id);
}

}  // namespace game
