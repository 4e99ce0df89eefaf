#pragma once
// Moved to game/data/events/burn_tile_list.h; this forwarder serves branches written before the move
// and goes once they have landed.
#include "game/data/events/burn_tile_list.h"
