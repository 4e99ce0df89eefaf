#pragma once
// Health for every hero on the grid.

#include "game/data/relics/relic_effect_action.h"

namespace game {

class RelicEffectActionGiveHealth : public RelicEffectAction {
public:
    Event::EventType get_event_type() const override { return Event::RELIC_GIVE_HEALTH; }
    std::string_view get_class_name() const override { return "RelicEffectActionGiveHealth"; }
};

}  // namespace game
