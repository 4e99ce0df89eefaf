#include "game/data/actions/character_effect_action_deal_damage.h"

#include "game/data/character.h"
#include "game/data/character_filter.h"
#include "game/data/events/delayed_damage_info.h"

namespace game {

int CharacterEffectActionDealDamage::get_damage_amount(const EffectActionEnvironment& environment,
                                                       const Character& receiver, const Character* other,
                                                       int64_t trigger_amount, int filter_count) const {
    int amount = _get_divided_amount(environment, receiver, other, trigger_amount, filter_count, damage_type,
                                     damage_modifier, divisor, DIVIDED_TYPES);
    if (receiver.data->type == CharacterData::ELF_HUNTER) amount += ELF_HUNTER_BONUS;
    return amount;
}

void CharacterEffectActionDealDamage::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    _check_amount_type(issues, "damage_type", damage_type);
    _check_divisor(issues, "damage_type", damage_type, divisor, DIVIDED_TYPES);
}

void CharacterEffectActionDealDamage::_append_events(const Run& run, std::vector<Event>& out) const {
    const int amount = get_damage_amount(run.environment, run.receiver, run.target, run.amount, run.filter_count);
    // The selection only decides whether anything happens: the resolver selects the targets
    // again from the packed filter when it deals the damage. The amount field holds 1 to 255;
    // more is limited to 255 when packed.
    if (amount <= 0 || run.selected.empty() || !filter) {
        out.push_back(prevented_event(run.receiver_id));
        return;
    }
    const DelayedDamageInfo info(filter->get_serialized(), amount, filter_selector);
    out.emplace_back(Event::DELAYED_DEAL_DAMAGE, info.get_serialized(), run.receiver_id, run.subject_id, run.target_id);
}

}  // namespace game
