#pragma once
// One hero offer of the shop replaced by a hero one rarity higher.

#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionRerollOne
    : public EffectActionKind<CharacterEffectActionRerollOne, CharacterEffectAction::REROLL_ONE,
                              "CharacterEffectActionRerollOne"> {
protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
