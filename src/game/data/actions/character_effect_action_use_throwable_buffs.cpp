/*
 * Appends one USE_THROWABLE_BUFFS event with the receiver's id; neither selection nor amount is
 * read here.
 */
#include "game/data/actions/character_effect_action_use_throwable_buffs.h"

#include "game/data/character.h"

namespace game {

void CharacterEffectActionUseThrowableBuffs::_append_events(const Run& run, std::vector<Event>& out) const {
    out.emplace_back(Event::USE_THROWABLE_BUFFS, 0, -1, run.receiver_id, -1);
}

}  // namespace game
