#pragma once
// The receiver copies the effect of a target.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionCopyEffect : public CharacterEffectAction {
public:
    // Shown in the effect's text only.
    int level = 1;

    Type get_type() const override { return COPY_EFFECT; }
    std::string_view get_class_name() const override { return "CharacterEffectActionCopyEffect"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionCopyEffect>(*this);
    }

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
