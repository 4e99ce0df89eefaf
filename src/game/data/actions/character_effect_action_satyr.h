#pragma once
// Nothing when run: the hero type's power works in the resolver. multiplier is shown in
// the effect's text only.

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionSatyr
    : public EffectActionKind<CharacterEffectActionSatyr, CharacterEffectAction::SATYR, "CharacterEffectActionSatyr"> {
public:
    double multiplier = 1.0;
};

}  // namespace game
