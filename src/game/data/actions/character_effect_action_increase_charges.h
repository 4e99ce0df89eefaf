#pragma once
// Charges for each target; targets with unlimited charges are left out.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionIncreaseCharges : public CharacterEffectAction {
public:
    AmountType amount_type = AmountType::FLAT;
    double amount_modifier = 1.0;
    // Copied into the change records.
    Character::StatsMode stats_mode = Character::AUTO;

    Type get_type() const override { return INCREASE_CHARGES; }
    std::string_view get_class_name() const override { return "CharacterEffectActionIncreaseCharges"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionIncreaseCharges>(*this);
    }
    void validate(std::vector<std::string>& issues) const override;

    // The shared amount, measured on the target.
    int get_charges_amount(const EffectActionEnvironment& environment, const Character& receiver,
                           const Character* other, int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
