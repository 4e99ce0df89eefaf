#pragma once
// Described in hero texts only: its fields feed the effect text, and running it
// returns no events.

#include <string>
#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionReplaceDebuffWithStats
    : public EffectActionKind<CharacterEffectActionReplaceDebuffWithStats,
                              CharacterEffectAction::REPLACE_DEBUFF_WITH_STATS,
                              "CharacterEffectActionReplaceDebuffWithStats"> {
public:
    AmountType health_type = AmountType::FLAT;
    double health_modifier = 1.0;
    AmountType attack_type = AmountType::FLAT;
    double attack_modifier = 1.0;

    void validate(std::vector<std::string>& issues) const override;

    // The shared amount within the headroom of the other hero's health.
    int get_health_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                          int64_t trigger_amount, int filter_count) const;
    // The same for attack.
    int get_attack_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                          int64_t trigger_amount, int filter_count) const;
};

}  // namespace game
