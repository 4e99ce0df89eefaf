/*
 * Computes a health and an attack change for each target and packs both, with the stats mode, into
 * one event. The two amounts have their own types and modifiers but share divisor and max_value,
 * and each is limited against the target's matching stat while the events are built.
 */
#include "game/data/actions/character_effect_action_change_stats.h"

#include "game/data/character.h"
#include "game/data/events/change_stats_info.h"

namespace game {

int CharacterEffectActionChangeStats::get_health_amount(const EffectActionEnvironment& environment,
                                                        const Character& receiver, const Character* other,
                                                        int64_t trigger_amount, int filter_count) const {
    const int amount = _get_divided_amount(environment, receiver, other, trigger_amount, filter_count, health_type,
                                           health_modifier, divisor, DIVIDED_TYPES);
    // The limit applies to health alone: with max_value 5, computed amounts of 8 health and 3
    // attack give at most 5 and 3, as neither uses up the other's allowance.
    return _limit_headroom(amount, other ? other->get_health() : 0, max_value);
}

int CharacterEffectActionChangeStats::get_attack_amount(const EffectActionEnvironment& environment,
                                                        const Character& receiver, const Character* other,
                                                        int64_t trigger_amount, int filter_count) const {
    const int amount = _get_divided_amount(environment, receiver, other, trigger_amount, filter_count, attack_type,
                                           attack_modifier, divisor, DIVIDED_TYPES);
    return _limit_headroom(amount, other ? other->get_attack() : 0, max_value);
}

void CharacterEffectActionChangeStats::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "health_type", health_type);
    _check_amount_type(issues, "attack_type", attack_type);
    // The shared divisor is checked once per amount type, because either type alone may be a
    // divided one.
    _check_divisor(issues, "health_type", health_type, divisor, DIVIDED_TYPES);
    _check_divisor(issues, "attack_type", attack_type, divisor, DIVIDED_TYPES);
}

void CharacterEffectActionChangeStats::_append_events(const Run& run, std::vector<Event>& out) const {
    _per_target(run, out, [&](int target_id) -> std::optional<Event> {
        const Character& target = run.hero(target_id);
        const int health = get_health_amount(run.environment, run.receiver, &target, run.amount, run.filter_count);
        const int attack = get_attack_amount(run.environment, run.receiver, &target, run.amount, run.filter_count);
        // Prevented only when both amounts are zero; 3 health with 0 attack still makes a normal
        // change event.
        if (health == 0 && attack == 0) return prevented_event(run.receiver_id);
        return _target_event(run, target_id, ChangeStatsInfo(health, attack, stats_mode).get_serialized());
    });
}

}  // namespace game
