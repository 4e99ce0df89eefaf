#pragma once
// Moved to game/data/events/world_state.h; this forwarder serves branches written before the move
// and goes once they have landed.
#include "game/data/events/world_state.h"
