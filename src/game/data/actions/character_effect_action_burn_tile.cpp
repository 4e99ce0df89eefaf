/*
 * Works out how much burn each target's tile receives and puts that number in the target's event.
 * The amount is computed anew for each target, which is passed as the other hero.
 */
#include "game/data/actions/character_effect_action_burn_tile.h"

#include "game/data/character.h"

namespace game {

int CharacterEffectActionBurnTile::get_burn_amount(const EffectActionEnvironment& environment,
                                                   const Character& receiver, const Character* other,
                                                   int64_t trigger_amount, int filter_count) const {
    const int amount = _get_divided_amount(environment, receiver, other, trigger_amount, filter_count, amount_type,
                                           amount_modifier, divisor, DIVIDED_TYPES);
    // With max_value at its default of -1, only the general limit of 999 applies.
    return _limit_absolute(amount, max_value);
}

void CharacterEffectActionBurnTile::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "amount_type", amount_type);
    _check_divisor(issues, "amount_type", amount_type, divisor, DIVIDED_TYPES);
}

void CharacterEffectActionBurnTile::_append_events(const Run& run, std::vector<Event>& out) const {
    _per_target(run, out, [&](int target_id) -> std::optional<Event> {
        // A zero amount is passed on as it is; no prevented event is substituted here.
        return _target_event(
            run, target_id,
            get_burn_amount(run.environment, run.receiver, &run.hero(target_id), run.amount, run.filter_count));
    });
}

}  // namespace game
