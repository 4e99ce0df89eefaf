#pragma once
// One hero offer of the shop replaced by a hero one rarity higher.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionRerollOne : public CharacterEffectAction {
public:
    Type get_type() const override { return REROLL_ONE; }
    std::string_view get_class_name() const override { return "CharacterEffectActionRerollOne"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionRerollOne>(*this);
    }

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
