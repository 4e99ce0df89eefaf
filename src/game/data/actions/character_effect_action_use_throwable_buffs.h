#pragma once
// Poisoning, freezing and burning thrown at random enemies.

#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionUseThrowableBuffs
    : public EffectActionKind<CharacterEffectActionUseThrowableBuffs, CharacterEffectAction::USE_THROWABLE_BUFFS,
                              "CharacterEffectActionUseThrowableBuffs"> {
protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
