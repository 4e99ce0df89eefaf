/*
 * Packs a grid cell into the low 32 bits of a word and restores it.
 */
#include "game/data/events/grid_pos_info.h"

#include "game/data/bit_tools.h"

namespace game {

int64_t GridPosInfo::serialize(const GridPosInfo& info) {
    int64_t data = 0;
    // Signed fields keep negative coordinates intact: -1 is stored as 0x8001, so a (-1, -1) cell
    // survives the round trip.
    data = BitTools::merge_bits_signed_saturating(data, info.position.x, 0, 16, "GridPosInfo.x");
    data = BitTools::merge_bits_signed_saturating(data, info.position.y, 16, 16, "GridPosInfo.y");
    return data;
}

GridPosInfo GridPosInfo::deserialize(int64_t data) {
    return GridPosInfo(GridPos{static_cast<int>(BitTools::get_bits_as_signed_int(data, 0, 16)),
                               static_cast<int>(BitTools::get_bits_as_signed_int(data, 16, 16))});
}

}  // namespace game
