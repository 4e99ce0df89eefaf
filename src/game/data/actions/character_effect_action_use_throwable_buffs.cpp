#include "game/data/actions/character_effect_action_use_throwable_buffs.h"

#include "game/data/character.h"

namespace game {

std::vector<Event> CharacterEffectActionUseThrowableBuffs::_build_events(const Run& run) const {
    return {Event(Event::USE_THROWABLE_BUFFS, 0, -1, run.receiver_id, -1)};
}

}  // namespace game
