#pragma once
// The poison of one target that holds the chosen stack takes effect at once.

#include <string>
#include <vector>

#include "game/data/actions/effect_action_kind.h"
#include "game/data/buff_stack.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionTriggerStack
    : public EffectActionKind<CharacterEffectActionTriggerStack, CharacterEffectAction::TRIGGER_STACK,
                              "CharacterEffectActionTriggerStack"> {
public:
    // Only selected targets holding this stack can be chosen.
    BuffStack::Type buff_type = BuffStack::INVALID;
    AmountType amount_type = AmountType::FLAT;
    double amount_modifier = 1.0;

    void validate(std::vector<std::string>& issues) const override;

    BuffStack::Type get_buff_type(const EffectActionEnvironment& environment, const Character& receiver,
                                  const Character* other, int64_t trigger_amount, int filter_count) const;
    // The shared amount; running the action does not ask for it.
    int get_buff_amount(const EffectActionEnvironment& environment, const Character& receiver, const Character* other,
                        int64_t trigger_amount, int filter_count) const;

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
