#pragma once
// Damage to targets that are chosen again when the damage is dealt.

#include <array>
#include <string>
#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionDealDamage
    : public EffectActionKind<CharacterEffectActionDealDamage, CharacterEffectAction::DEAL_DAMAGE,
                              "CharacterEffectActionDealDamage"> {
public:
    static constexpr std::array<AmountType, 4> DIVIDED_TYPES = {
        AmountType::SELF_HEALTH_DIVIDED_BY, AmountType::SELF_ATTACK_DIVIDED_BY, AmountType::SELF_THORNS_DIVIDED_BY,
        AmountType::SELF_CLEANSE_DIVIDED_BY};
    // What an ELF_HUNTER receiver adds to every damage amount.
    static constexpr int ELF_HUNTER_BONUS = 2;

    AmountType damage_type = AmountType::FLAT;
    double damage_modifier = 1.0;
    // Of the DIVIDED_BY amount types.
    double divisor = 0.0;

    void validate(std::vector<std::string>& issues) const override;

    // Shared or divided amount measured on the trigger's target, plus 2 for an ELF_HUNTER.
    int get_damage_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                          int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
