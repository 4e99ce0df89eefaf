/*
 * Draws one selected target at random among those with a non-zero amount of buff_type and appends
 * one TRIGGER_STACK event for it, or a prevented event when there is none. Counting and choosing
 * share one test, so the drawn index refers to the same holders in the same order.
 */
#include "game/data/actions/character_effect_action_trigger_stack.h"

#include <algorithm>

#include "game/data/character.h"

namespace game {

BuffStack::Type CharacterEffectActionTriggerStack::get_buff_type(const EffectActionEnvironment&, const Character&,
                                                                 const Character*, int64_t, int) const {
    return buff_type;
}

int CharacterEffectActionTriggerStack::get_buff_amount(const EffectActionEnvironment& environment,
                                                       const Character& receiver, const Character* other,
                                                       int64_t trigger_amount, int filter_count) const {
    return get_amount(environment, receiver, other, trigger_amount, filter_count, amount_type, amount_modifier);
}

void CharacterEffectActionTriggerStack::validate(std::vector<std::string>& issues) const {
    CharacterEffectAction::validate(issues);
    if (!BuffStack::is_valid_type(buff_type)) issues.emplace_back("buff_type: names no stack type");
    _check_amount_type(issues, "amount_type", amount_type);
}

void CharacterEffectActionTriggerStack::_append_events(const Run& run, std::vector<Event>& out) const {
    auto holds = [&](int target_id) { return run.hero(target_id).get_stack_amount(buff_type) != 0; };
    const auto holders = static_cast<size_t>(std::count_if(run.selected.begin(), run.selected.end(), holds));
    if (holders == 0) {
        // Leaving before the draw means a run without holders takes nothing from the random
        // generator.
        out.push_back(prevented_event(run.receiver_id));
        return;
    }
    // The same draw as picking from the list of holders, without building it.
    size_t wanted = run.context.random.pick_index(holders);
    int chosen = -1;
    for (int target_id : run.selected) {
        // The && skips the decrement for targets that hold nothing. With holders at positions 1
        // and 3 and wanted = 1, position 1 lowers it to 0 and position 3 is chosen.
        if (holds(target_id) && wanted-- == 0) {
            chosen = target_id;
            break;
        }
    }
    out.emplace_back(Event::TRIGGER_STACK, 0, -1, run.receiver_id, chosen);
}

}  // namespace game
