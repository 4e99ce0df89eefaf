/*
 * Appends one CHECK_FOR_BURN event per selected target, walking the selection backwards: targets
 * 4, 7 give events for 7, then 4.
 */
#include "game/data/actions/character_effect_action_trigger_burn.h"

#include "game/data/character.h"

namespace game {

void CharacterEffectActionTriggerBurn::_append_events(const Run& run, std::vector<Event>& out) const {
    for (auto it = run.selected.rbegin(); it != run.selected.rend(); ++it) {
        out.emplace_back(Event::CHECK_FOR_BURN, 0, *it);
    }
}

}  // namespace game
