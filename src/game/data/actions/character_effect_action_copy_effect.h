#pragma once
// The receiver copies the effect of a target.

#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionCopyEffect
    : public EffectActionKind<CharacterEffectActionCopyEffect, CharacterEffectAction::COPY_EFFECT,
                              "CharacterEffectActionCopyEffect"> {
public:
    // Shown in the effect's text only.
    int level = 1;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
