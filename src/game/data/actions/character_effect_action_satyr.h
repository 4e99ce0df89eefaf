#pragma once
// Nothing when run: the hero type's power works in the resolver. multiplier is shown in
// the effect's text only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionSatyr : public CharacterEffectAction {
public:
    double multiplier = 1.0;

    Type get_type() const override { return SATYR; }
    std::string_view get_class_name() const override { return "CharacterEffectActionSatyr"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionSatyr>(*this);
    }
};

}  // namespace game
