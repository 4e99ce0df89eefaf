#pragma once
// Health and attack added to each target.

#include <array>
#include <string>
#include <vector>

#include "game/data/actions/effect_action_kind.h"
#include "game/data/character.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionChangeStats
    : public EffectActionKind<CharacterEffectActionChangeStats, CharacterEffectAction::CHANGE_STATS,
                              "CharacterEffectActionChangeStats"> {
public:
    static constexpr std::array<AmountType, 4> DIVIDED_TYPES = {
        AmountType::SELF_HEALTH_DIVIDED_BY, AmountType::SELF_ATTACK_DIVIDED_BY, AmountType::ALLIES_KILLED_DIVIDED_BY,
        AmountType::SELF_CLEANSE_DIVIDED_BY};

    AmountType health_type = AmountType::FLAT;
    double health_modifier = 1.0;
    AmountType attack_type = AmountType::FLAT;
    double attack_modifier = 1.0;
    // Copied into the change records.
    Character::StatsMode stats_mode = Character::AUTO;
    // Of the DIVIDED_BY amount types, for both amounts.
    double divisor = 0.0;
    // The kind's own limit of both amounts; negative: none.
    int max_value = -1;

    void validate(std::vector<std::string>& issues) const override;

    // Shared or divided amount, within the headroom of the other hero's health and max_value.
    int get_health_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                          int64_t trigger_amount, int filter_count) const;
    // The same for attack.
    int get_attack_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                          int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
