/*
 * Kills one hero and lets the receiver gain a share of its stats, through a stat change and a
 * damage event. Both are built from the victim as it stands now, before either event is handled,
 * so the gain does not depend on the state the kill leaves behind. A run without a selected hero
 * gives a prevented event instead.
 */
#include "game/data/actions/character_effect_action_kill_and_absorb.h"

#include "game/data/character.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/change_stats_info.h"

namespace game {

int CharacterEffectActionKillAndAbsorb::get_health_amount(const EffectActionEnvironment& environment,
                                                          const Character& receiver, const Character* other,
                                                          int64_t trigger_amount, int filter_count) const {
    // The multiplier takes the place of the modifier: 0.5 and a victim with 40 health give 20.
    return get_amount(environment, receiver, other, trigger_amount, filter_count, AmountType::OTHER_HEALTH, multiplier);
}

int CharacterEffectActionKillAndAbsorb::get_attack_amount(const EffectActionEnvironment& environment,
                                                          const Character& receiver, const Character* other,
                                                          int64_t trigger_amount, int filter_count) const {
    return get_amount(environment, receiver, other, trigger_amount, filter_count, AmountType::OTHER_ATTACK, multiplier);
}

void CharacterEffectActionKillAndAbsorb::_append_events(const Run& run, std::vector<Event>& out) const {
    if (run.selected.empty()) {
        out.push_back(prevented_event(run.receiver_id));
        return;
    }
    // Just the first selected hero is used; further ones are neither killed nor absorbed.
    const int victim_id = run.selected.front();
    const Character& victim = run.hero(victim_id);
    const ChangeStatsInfo gain(get_health_amount(run.environment, run.receiver, &victim, run.amount, run.filter_count),
                               get_attack_amount(run.environment, run.receiver, &victim, run.amount, run.filter_count),
                               Character::AUTO);
    // The damage is the victim's whole health as read with FORCE_BATTLE, so the kill is a damage
    // event of matching size.
    AttackDealDamageInfo kill(victim.get_health(Character::FORCE_BATTLE));
    kill.is_ranged = true;
    kill.damage_type = AttackDealDamageInfo::TRUE_DAMAGE;
    // The last event is handled first: the victim dies before the receiver gains.
    out.emplace_back(Event::CHANGE_STATS, gain.get_serialized(), -1, run.receiver_id, run.receiver_id);
    out.emplace_back(Event::DEAL_DAMAGE, kill.get_serialized(), -1, run.receiver_id, victim_id);
}

}  // namespace game
