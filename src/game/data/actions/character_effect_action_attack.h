#pragma once
// The receiver attacks each target with its own attack.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionAttack : public CharacterEffectAction {
public:
    Type get_type() const override { return ATTACK; }
    std::string_view get_class_name() const override { return "CharacterEffectActionAttack"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionAttack>(*this);
    }

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
