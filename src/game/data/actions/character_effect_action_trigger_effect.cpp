/*
 * Appends a single TRIGGER_EFFECT event naming the run's receiver, subject and target; the
 * selection is not read.
 */
#include "game/data/actions/character_effect_action_trigger_effect.h"

#include "game/data/character.h"
#include "game/data/events/trigger_effect_info.h"

namespace game {

void CharacterEffectActionTriggerEffect::_append_events(const Run& run, std::vector<Event>& out) const {
    if (amount_is_info) {
        out.emplace_back(Event::TRIGGER_EFFECT, run.amount, run.receiver_id, run.subject_id, run.target_id);
        return;
    }
    // The trigger amount is dropped here: the event carries a default TriggerEffectInfo whatever
    // run.amount holds.
    out.push_back(Event::with_trigger_effect_info(Event::TRIGGER_EFFECT, TriggerEffectInfo(), run.receiver_id,
                                                  run.subject_id, run.target_id));
}

}  // namespace game
