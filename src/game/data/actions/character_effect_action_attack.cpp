/*
 * Builds each target's event with amount 0, since this kind carries no amount of its own.
 */
#include "game/data/actions/character_effect_action_attack.h"

#include "game/data/character.h"

namespace game {

void CharacterEffectActionAttack::_append_events(const Run& run, std::vector<Event>& out) const {
    _per_target(run, out, [&](int target_id) -> std::optional<Event> { return _target_event(run, target_id, 0); });
}

}  // namespace game
