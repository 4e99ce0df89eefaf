#include "game/data/actions/character_effect_action_trigger_effect.h"

#include "game/data/character.h"
#include "game/resolver/trigger_effect_info.h"

namespace game {

std::vector<Event> CharacterEffectActionTriggerEffect::_build_events(const Run& run) const {
    if (amount_is_info) {
        return {Event(Event::TRIGGER_EFFECT, run.amount, run.receiver_id, run.subject_id, run.target_id)};
    }
    return {Event::with_trigger_effect_info(Event::TRIGGER_EFFECT, TriggerEffectInfo(), run.receiver_id, run.subject_id,
                                            run.target_id)};
}

}  // namespace game
