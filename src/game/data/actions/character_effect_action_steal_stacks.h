#pragma once
// Good stacks moved from each target to the receiver.

#include <string>
#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionStealStacks
    : public EffectActionKind<CharacterEffectActionStealStacks, CharacterEffectAction::STEAL_STACKS,
                              "CharacterEffectActionStealStacks"> {
public:
    AmountType amount_type = AmountType::FLAT;
    double amount_modifier = 1.0;

    void validate(std::vector<std::string>& issues) const override;

    // The shared amount, measured on the target.
    int get_steal_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                         int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
