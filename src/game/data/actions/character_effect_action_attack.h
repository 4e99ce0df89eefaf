#pragma once
// The receiver attacks each target with its own attack.

#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionAttack : public EffectActionKind<CharacterEffectActionAttack, CharacterEffectAction::ATTACK,
                                                            "CharacterEffectActionAttack"> {
protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
