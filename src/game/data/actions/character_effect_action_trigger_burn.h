#pragma once
// The tile under each target burns it at once; nothing when nothing is selected.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionTriggerBurn : public CharacterEffectAction {
public:
    Type get_type() const override { return TRIGGER_BURN; }
    std::string_view get_class_name() const override { return "CharacterEffectActionTriggerBurn"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionTriggerBurn>(*this);
    }

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
