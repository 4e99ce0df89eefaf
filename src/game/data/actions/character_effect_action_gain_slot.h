/*
 * Declares the effect action of the GAIN_SLOT kind, whose settings are an amount type and a
 * modifier. It overrides the check of those settings and the step that appends events, and offers
 * the slot amount as a public calculation.
 */
#pragma once
// More hero slots.

#include <string>
#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionGainSlot
    : public EffectActionKind<CharacterEffectActionGainSlot, CharacterEffectAction::GAIN_SLOT,
                              "CharacterEffectActionGainSlot"> {
public:
    AmountType amount_type = AmountType::FLAT;
    double amount_modifier = 1.0;

    void validate(std::vector<std::string>& issues) const override;

    // The shared amount.
    int get_slot_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                        int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
