#pragma once
// The trigger's target runs its own current effect.

#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionTriggerEffect
    : public EffectActionKind<CharacterEffectActionTriggerEffect, CharacterEffectAction::TRIGGER_EFFECT,
                              "CharacterEffectActionTriggerEffect"> {
public:
    // The event carries the trigger amount; otherwise a default TriggerEffectInfo.
    bool amount_is_info = true;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
