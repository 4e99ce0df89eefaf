#pragma once
// Moved to game/data/events/change_stats_info.h; this forwarder serves branches written before the move
// and goes once they have landed.
#include "game/data/events/change_stats_info.h"
