#pragma once
// Free rerolls, added when the relic's view plays the gain.

#include "game/data/relics/relic_effect_action.h"

namespace game {

class RelicEffectActionGiveReroll : public RelicEffectAction {
public:
    Event::EventType get_event_type() const override { return Event::RELIC_GIVE_REROLL; }
    std::string_view get_class_name() const override { return "RelicEffectActionGiveReroll"; }
};

}  // namespace game
