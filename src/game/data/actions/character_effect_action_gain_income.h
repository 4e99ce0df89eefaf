/*
 * Declares an action that holds an amount type and a modifier, and turns them into an income event
 * when run.
 */
#pragma once
// More income in every following round.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

// Derives from CharacterEffectAction directly, so it spells out its kind, name and clone itself.
class CharacterEffectActionGainIncome : public CharacterEffectAction {
public:
    AmountType amount_type = AmountType::FLAT;
    double amount_modifier = 1.0;

    Type get_type() const override { return GAIN_INCOME; }
    // Must equal this class's name in the table of CharacterEffectActionClasses.
    std::string_view get_class_name() const override { return "CharacterEffectActionGainIncome"; }
    // Copies all fields into a separate record; a derived class needs its own override, or its
    // clone would lose the derived part.
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionGainIncome>(*this);
    }
    void validate(std::vector<std::string>& issues) const override;

    // The shared amount.
    int get_income_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                          int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
