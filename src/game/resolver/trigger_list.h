#pragma once
// The pending triggers of one hero, in the order they were collected.

#include <vector>

#include "game/resolver/trigger_event.h"

namespace game {

struct TriggerList {
    std::vector<TriggerEvent> triggers;
};

}  // namespace game
