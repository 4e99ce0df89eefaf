#pragma once
// Moved to game/resolver/action.h; this forwarder serves branches written before the move
// and goes once they have landed.
#include "game/resolver/action.h"
