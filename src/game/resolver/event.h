#pragma once
// Moved to game/data/events/event.h; this forwarder serves branches written before the move
// and goes once they have landed.
#include "game/data/events/event.h"
