#pragma once
// A cell as the data of a MOVE_TO replay action: x in bits 0..15 and y in
// bits 16..31, both signed (sign and magnitude), so (-1, -1) is 0x80018001.

#include <cstdint>

#include "game/data/grid_pos.h"

namespace game {

class GridPosInfo {
public:
    GridPos position{0, 0};

    GridPosInfo() = default;
    explicit GridPosInfo(GridPos position) : position(position) {}

    static int64_t serialize(const GridPosInfo& info);
    static GridPosInfo deserialize(int64_t data);
    int64_t get_serialized() const { return serialize(*this); }

    friend bool operator==(const GridPosInfo&, const GridPosInfo&) = default;
};

}  // namespace game
