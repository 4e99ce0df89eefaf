#include "game/data/actions/character_effect_action_reroll_shop.h"

#include "game/data/character.h"

namespace game {

std::vector<Event> CharacterEffectActionRerollShop::_build_events(const Run&) const {
    return {Event(Event::REROLL_SHOP, 0, -1, -1, -1)};
}

}  // namespace game
