#include "game/data/actions/character_effect_action_copy_effect.h"

#include "game/data/character.h"

namespace game {

void CharacterEffectActionCopyEffect::_append_events(const Run& run, std::vector<Event>& out) const {
    if (run.selected.empty()) {
        // Clears the receiver's copied effect; the prevented event is handled first.
        out.emplace_back(Event::COPY_EFFECT, 0, -1, run.receiver_id);
        out.push_back(prevented_event(run.receiver_id));
        return;
    }
    _per_target(run, out, [&](int target_id) -> std::optional<Event> { return _target_event(run, target_id, 0); });
}

}  // namespace game
