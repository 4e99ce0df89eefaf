#pragma once
// A content record naming one hero and the cell where it stands.

#include <memory>

#include "game/data/character_data.h"
#include "game/data/grid_pos.h"

namespace game {

struct CharacterSpawnInfo {
    std::shared_ptr<const CharacterData> data;
    // (-1, -1): no cell.
    GridPos grid_pos;
};

}  // namespace game
