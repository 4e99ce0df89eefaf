#pragma once
// The shop's hero offers drawn anew.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionRerollShop : public CharacterEffectAction {
public:
    Type get_type() const override { return REROLL_SHOP; }
    std::string_view get_class_name() const override { return "CharacterEffectActionRerollShop"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionRerollShop>(*this);
    }

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
