#include "game/data/actions/character_effect_action_copy_effect.h"

#include "game/data/character.h"

namespace game {

std::vector<Event> CharacterEffectActionCopyEffect::_build_events(const Run& run) const {
    if (run.selected.empty()) {
        // Clears the receiver's copied effect; the prevented event is handled first.
        return {Event(Event::COPY_EFFECT, 0, -1, run.receiver_id), prevented_event(run.receiver_id)};
    }
    return _per_target(run, [&](int target_id) -> std::optional<Event> { return _target_event(run, target_id, 0); });
}

}  // namespace game
