#pragma once
// The trigger's target runs its own current effect.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionTriggerEffect : public CharacterEffectAction {
public:
    // The event carries the trigger amount; otherwise a default TriggerEffectInfo.
    bool amount_is_info = true;

    Type get_type() const override { return TRIGGER_EFFECT; }
    std::string_view get_class_name() const override { return "CharacterEffectActionTriggerEffect"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionTriggerEffect>(*this);
    }

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
