/*
 * Computes the health and attack figures of the effect and checks both amount types. Each figure
 * starts as the shared amount and is then limited by the other hero's current value of the same
 * stat, so the two can be cut differently even with equal settings.
 */
#include "game/data/actions/character_effect_action_replace_debuff_with_stats.h"

#include "game/data/character.h"

namespace game {

int CharacterEffectActionReplaceDebuffWithStats::get_health_amount(const EffectActionEnvironment& environment,
                                                                   const Character& receiver, const Character* other,
                                                                   int64_t trigger_amount, int filter_count) const {
    const int amount =
        get_amount(environment, receiver, other, trigger_amount, filter_count, health_type, health_modifier);
    // Without another hero the current value counts as 0, so a figure can still be computed when
    // there is no hero to measure. get_attack_amount does the same.
    return _limit_headroom(amount, other ? other->get_health() : 0, -1);
}

int CharacterEffectActionReplaceDebuffWithStats::get_attack_amount(const EffectActionEnvironment& environment,
                                                                   const Character& receiver, const Character* other,
                                                                   int64_t trigger_amount, int filter_count) const {
    const int amount =
        get_amount(environment, receiver, other, trigger_amount, filter_count, attack_type, attack_modifier);
    return _limit_headroom(amount, other ? other->get_attack() : 0, -1);
}

void CharacterEffectActionReplaceDebuffWithStats::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "health_type", health_type);
    _check_amount_type(issues, "attack_type", attack_type);
}

}  // namespace game
