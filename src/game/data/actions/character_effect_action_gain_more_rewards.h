#pragma once
// One more level-up reward offered from now on. Acts at once and returns no event.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionGainMoreRewards : public CharacterEffectAction {
public:
    Type get_type() const override { return GAIN_MORE_REWARDS; }
    std::string_view get_class_name() const override { return "CharacterEffectActionGainMoreRewards"; }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<CharacterEffectActionGainMoreRewards>(*this);
    }

protected:
    void _append_events(const Run& run, std::vector<Event>& out) const override;
};

}  // namespace game
