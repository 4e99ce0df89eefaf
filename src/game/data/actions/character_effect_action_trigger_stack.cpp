#include "game/data/actions/character_effect_action_trigger_stack.h"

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

std::vector<Event> CharacterEffectActionTriggerStack::_build_events(const Run& run) const {
    std::vector<int> holders;
    for (int target_id : run.selected) {
        if (run.hero(target_id).get_stack_amount(buff_type) != 0) holders.push_back(target_id);
    }
    if (holders.empty()) return {prevented_event(run.receiver_id)};
    const int chosen = run.context.random.pick(holders);
    return {Event(Event::TRIGGER_STACK, 0, -1, run.receiver_id, chosen)};
}

}  // namespace game
