#include "game/data/actions/character_effect_action_trigger_burn.h"

#include "game/data/character.h"

namespace game {

std::vector<Event> CharacterEffectActionTriggerBurn::_build_events(const Run& run) const {
    std::vector<Event> events;
    for (auto it = run.selected.rbegin(); it != run.selected.rend(); ++it)
        events.emplace_back(Event::CHECK_FOR_BURN, 0, *it);
    return events;
}

}  // namespace game
