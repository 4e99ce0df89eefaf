#pragma once
// The poison of the trigger's target spread over its living neighbours.

#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionSplitRemainingPoison
    : public EffectActionKind<CharacterEffectActionSplitRemainingPoison, CharacterEffectAction::SPLIT_REMAINING_POISON,
                              "CharacterEffectActionSplitRemainingPoison"> {
public:
    // Scales the poison to split.
    double multiplier = 0.0;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
