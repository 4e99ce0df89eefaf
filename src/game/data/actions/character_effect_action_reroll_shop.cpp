/*
 * Appends one fixed REROLL_SHOP event; targets and trigger amount play no part.
 */
#include "game/data/actions/character_effect_action_reroll_shop.h"

#include "game/data/character.h"

namespace game {

void CharacterEffectActionRerollShop::_append_events(const Run&, std::vector<Event>& out) const {
    out.emplace_back(Event::REROLL_SHOP, 0, -1, -1, -1);
}

}  // namespace game
