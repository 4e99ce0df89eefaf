/*
 * Turns a run into charge changes, one target at a time. The amount is computed with that target
 * as the other hero, packed together with stats_mode into a ChangeChargesInfo, and handed on as
 * the target's event.
 */
#include "game/data/actions/character_effect_action_increase_charges.h"

#include "game/data/character.h"
#include "game/data/events/change_charges_info.h"

namespace game {

int CharacterEffectActionIncreaseCharges::get_charges_amount(const EffectActionEnvironment& environment,
                                                             const Character& receiver, const Character* other,
                                                             int64_t trigger_amount, int filter_count) const {
    return get_amount(environment, receiver, other, trigger_amount, filter_count, amount_type, amount_modifier);
}

void CharacterEffectActionIncreaseCharges::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "amount_type", amount_type);
}

void CharacterEffectActionIncreaseCharges::_append_events(const Run& run, std::vector<Event>& out) const {
    _per_target(run, out, [&](int target_id) -> std::optional<Event> {
        const Character& target = run.hero(target_id);
        // A negative charge count stands for unlimited charges. The test comes before the amount
        // is computed, and nullopt means that this target gets no event.
        if (target.get_charges() < 0) return std::nullopt;
        const int amount = get_charges_amount(run.environment, run.receiver, &target, run.amount, run.filter_count);
        return _target_event(run, target_id, ChangeChargesInfo(amount, stats_mode).get_serialized());
    });
}

}  // namespace game
