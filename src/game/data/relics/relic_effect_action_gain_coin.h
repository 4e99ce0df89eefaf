#pragma once
// Coins for the player, added when the relic's view plays the gain.

#include "game/data/relics/relic_effect_action.h"

namespace game {

class RelicEffectActionGainCoin : public RelicEffectAction {
public:
    Event::EventType get_event_type() const override { return Event::RELIC_GAIN_COIN; }
    std::string_view get_class_name() const override { return "RelicEffectActionGainCoin"; }
};

}  // namespace game
