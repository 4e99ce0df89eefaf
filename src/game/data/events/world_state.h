#pragma once
// What a resolution knows beyond the heroes themselves: who is frozen and
// which tiles burn. Handed to trigger tests, filters and effect actions;
// none outside a resolution.

#include <vector>

#include "game/data/events/burn_tile_list.h"
#include "game/data/events/freeze_state.h"

namespace game {

struct WorldState {
    // One per hero index of the resolution's character list.
    std::vector<FreezeState> freeze_states;
    BurnTileList burn_tiles;
    // Heroes of each side killed in the current round, this resolution included. A resolution
    // with the game's services starts from their counts; the caller stores the result back.
    int left_side_deaths = 0;
    int right_side_deaths = 0;

    int get_allies_killed(bool is_left_side) const { return is_left_side ? left_side_deaths : right_side_deaths; }
};

}  // namespace game
