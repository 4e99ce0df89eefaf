#pragma once
// Charges for each target; targets with unlimited charges are left out.

#include <string>
#include <vector>

#include "game/data/actions/effect_action_kind.h"
#include "game/data/character.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionIncreaseCharges
    : public EffectActionKind<CharacterEffectActionIncreaseCharges, CharacterEffectAction::INCREASE_CHARGES,
                              "CharacterEffectActionIncreaseCharges"> {
public:
    AmountType amount_type = AmountType::FLAT;
    double amount_modifier = 1.0;
    // Copied into the change records.
    Character::StatsMode stats_mode = Character::AUTO;

    void validate(std::vector<std::string>& issues) const override;

    // The shared amount, measured on the target.
    int get_charges_amount(const EffectActionEnvironment& environment, const Character& receiver,
                           const Character* other, int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
