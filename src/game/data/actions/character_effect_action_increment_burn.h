#pragma once
// Every burning tile of the enemy side burns more.

#include <array>
#include <string>
#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionIncrementBurn
    : public EffectActionKind<CharacterEffectActionIncrementBurn, CharacterEffectAction::INCREMENT_BURN,
                              "CharacterEffectActionIncrementBurn"> {
public:
    static constexpr std::array<AmountType, 3> DIVIDED_TYPES = {
        AmountType::SELF_HEALTH_DIVIDED_BY, AmountType::SELF_ATTACK_DIVIDED_BY, AmountType::SELF_CLEANSE_DIVIDED_BY};

    AmountType amount_type = AmountType::FLAT;
    double amount_modifier = 1.0;
    // Of the DIVIDED_BY amount types.
    double divisor = 0.0;
    // The kind's own limit; negative: none.
    int max_value = -1;

    void validate(std::vector<std::string>& issues) const override;

    // Shared or divided amount, at most 999 and max_value.
    int get_burn_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                        int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
