#pragma once
// Poisoning, freezing and burning thrown at random enemies.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionUseThrowableBuffs : public CharacterEffectAction {
public:
    Type get_type() const override { return USE_THROWABLE_BUFFS; }
    std::string_view get_class_name() const override { return "CharacterEffectActionUseThrowableBuffs"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionUseThrowableBuffs>(*this);
    }

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
