#include "game/data/actions/character_effect_action_reroll_one.h"

#include "game/data/character.h"

namespace game {

std::vector<Event> CharacterEffectActionRerollOne::_build_events(const Run&) const {
    return {Event(Event::REROLL_ONE, 0, -1, -1, -1)};
}

}  // namespace game
