#pragma once
// What a resolution knows beyond the heroes themselves: who is frozen and
// which tiles burn. Handed to trigger tests, filters and effect actions;
// none outside a resolution.

#include <vector>

#include "game/resolver/burn_tile_list.h"
#include "game/resolver/freeze_state.h"

namespace game {

struct WorldState {
    // One per hero index of the resolution's character list.
    std::vector<FreezeState> freeze_states;
    BurnTileList burn_tiles;
};

}  // namespace game
