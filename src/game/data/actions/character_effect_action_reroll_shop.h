/*
 * Declares an action without settings of its own: it overrides just the event step, and a reroll
 * has no amount to tune.
 */
#pragma once
// The shop's hero offers drawn anew.

#include <vector>

#include "game/data/actions/effect_action_kind.h"

namespace game {

class CharacterEffectActionRerollShop
    : public EffectActionKind<CharacterEffectActionRerollShop, CharacterEffectAction::REROLL_SHOP,
                              "CharacterEffectActionRerollShop"> {
protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
