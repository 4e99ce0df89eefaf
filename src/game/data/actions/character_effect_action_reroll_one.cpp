/*
 * Appends one fixed REROLL_ONE event; nothing in the run changes it.
 */
#include "game/data/actions/character_effect_action_reroll_one.h"

#include "game/data/character.h"

namespace game {

void CharacterEffectActionRerollOne::_append_events(const Run&, std::vector<Event>& out) const {
    out.emplace_back(Event::REROLL_ONE, 0, -1, -1, -1);
}

}  // namespace game
