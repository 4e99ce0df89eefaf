#pragma once
// What an owned relic does at the start of every shop turn: one resolver
// event for the relic at its place in the relic list. Content names one of
// the kinds by class; the base is never run.

#include <cstdint>
#include <string_view>

#include "game/data/events/event.h"

namespace game {

class RelicEffectAction {
public:
    virtual ~RelicEffectAction() = default;

    // The kind's event with the relic's index as subject and the amount as data.
    Event execute(int idx, int64_t amount) const { return Event(get_event_type(), amount, -1, idx, -1); }
    virtual Event::EventType get_event_type() const = 0;
    virtual std::string_view get_class_name() const = 0;
};

}  // namespace game
