#pragma once
// The tile under each target burns it at once; nothing when nothing is selected.

#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionTriggerBurn
    : public EffectActionKind<CharacterEffectActionTriggerBurn, CharacterEffectAction::TRIGGER_BURN,
                              "CharacterEffectActionTriggerBurn"> {
protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
