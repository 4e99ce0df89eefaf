#pragma once
// Burn added to the tile under each target.

#include <array>
#include <string>
#include <vector>

#include "game/data/actions/effect_action_kind.h"
#include "game/data/character.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionBurnTile
    : public EffectActionKind<CharacterEffectActionBurnTile, CharacterEffectAction::BURN_TILE,
                              "CharacterEffectActionBurnTile"> {
public:
    static constexpr std::array<AmountType, 3> DIVIDED_TYPES = {
        AmountType::SELF_HEALTH_DIVIDED_BY, AmountType::SELF_ATTACK_DIVIDED_BY, AmountType::SELF_CLEANSE_DIVIDED_BY};

    AmountType amount_type = AmountType::FLAT;
    double amount_modifier = 1.0;
    // Authored with the kind; burning tiles have no stats mode.
    Character::StatsMode stats_mode = Character::AUTO;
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
