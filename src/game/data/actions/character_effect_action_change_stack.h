#pragma once
// A stack of one type changed on each target.

#include <array>
#include <string>
#include <vector>

#include "game/data/actions/effect_action_kind.h"
#include "game/data/buff_stack.h"
#include "game/data/character.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionChangeStack
    : public EffectActionKind<CharacterEffectActionChangeStack, CharacterEffectAction::CHANGE_STACK,
                              "CharacterEffectActionChangeStack"> {
public:
    static constexpr std::array<AmountType, 3> DIVIDED_TYPES = {
        AmountType::SELF_HEALTH_DIVIDED_BY, AmountType::SELF_ATTACK_DIVIDED_BY, AmountType::SELF_CLEANSE_DIVIDED_BY};

    BuffStack::Type buff_type = BuffStack::INVALID;
    AmountType amount_type = AmountType::FLAT;
    double amount_modifier = 1.0;
    // Copied into the change records.
    Character::StatsMode stats_mode = Character::AUTO;
    // Of the DIVIDED_BY amount types.
    double divisor = 0.0;
    // The kind's own limit; negative: none.
    int max_value = -1;

    void validate(std::vector<std::string>& issues) const override;

    BuffStack::Type get_buff_type(const EffectActionEnvironment& environment, const Character& receiver,
                                  const Character* other, int64_t trigger_amount, int filter_count) const;
    // Shared or divided amount, within the headroom of the other hero's stack and max_value.
    int get_buff_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                        int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
