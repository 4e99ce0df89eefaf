/*
 * Stores a burn change in the low 32 bits of an int64_t, column first, then row and amount, and
 * restores it from the same places.
 */
#include "game/data/events/burn_tile_action_info.h"

#include "game/data/bit_tools.h"

namespace game {

int64_t BurnTileActionInfo::serialize(const BurnTileActionInfo& info) {
    int64_t data = 0;
    data = BitTools::merge_bits_signed_saturating(data, info.position.x, 0, 8, "BurnTileActionInfo.x");
    data = BitTools::merge_bits_signed_saturating(data, info.position.y, 8, 8, "BurnTileActionInfo.y");
    // Signed like the coordinates, because a shrinking burn has a negative amount; deserialize has
    // to read it with the signed getter.
    data = BitTools::merge_bits_signed_saturating(data, info.amount, 16, 16, "BurnTileActionInfo.amount");
    return data;
}

BurnTileActionInfo BurnTileActionInfo::deserialize(int64_t data) {
    return BurnTileActionInfo(GridPos{static_cast<int>(BitTools::get_bits_as_signed_int(data, 0, 8)),
                                      static_cast<int>(BitTools::get_bits_as_signed_int(data, 8, 8))},
                              static_cast<int>(BitTools::get_bits_as_signed_int(data, 16, 16)));
}

}  // namespace game
