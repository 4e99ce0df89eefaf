#pragma once
// The poison of the trigger's target spread over its living neighbours.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionSplitRemainingPoison : public CharacterEffectAction {
public:
    // Scales the poison to split.
    double multiplier = 0.0;

    Type get_type() const override { return SPLIT_REMAINING_POISON; }
    std::string_view get_class_name() const override { return "CharacterEffectActionSplitRemainingPoison"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionSplitRemainingPoison>(*this);
    }

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
