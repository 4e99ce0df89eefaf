#pragma once
// One more level-up reward offered from now on. Acts at once and returns no event.

#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionGainMoreRewards
    : public EffectActionKind<CharacterEffectActionGainMoreRewards, CharacterEffectAction::GAIN_MORE_REWARDS,
                              "CharacterEffectActionGainMoreRewards"> {
protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
