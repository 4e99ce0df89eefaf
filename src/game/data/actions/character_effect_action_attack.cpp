#include "game/data/actions/character_effect_action_attack.h"

#include "game/data/character.h"

namespace game {

std::vector<Event> CharacterEffectActionAttack::_build_events(const Run& run) const {
    return _per_target(run, [&](int target_id) -> std::optional<Event> { return _target_event(run, target_id, 0); });
}

}  // namespace game
