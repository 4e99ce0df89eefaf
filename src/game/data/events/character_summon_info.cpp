/*
 * Turns a summon record into one word and back. The two functions mirror each other field by
 * field, so a new offset or width must go into both, and into the layout in the header.
 */
#include "game/data/events/character_summon_info.h"

#include "game/data/bit_tools.h"

namespace game {

int64_t CharacterSummonInfo::serialize(const CharacterSummonInfo& info) {
    int64_t data = 0;
    data = BitTools::merge_bits_saturating(data, info.type, 0, 10, "CharacterSummonInfo.type");
    // The cell fields are unsigned, with room for x 0..7 and y 0..3, so the (-1, -1) that
    // GridPosInfo can carry has no form here.
    data = BitTools::merge_bits_saturating(data, info.grid_pos.x, 10, 3, "CharacterSummonInfo.x");
    data = BitTools::merge_bits_saturating(data, info.grid_pos.y, 13, 2, "CharacterSummonInfo.y");
    // The flag becomes exactly 0 or 1, which fits its bit, so it needs no limiting. Type 5 at cell
    // (2, 1) on the left side gives 0xA805 in the low 16 bits.
    data = BitTools::merge_bits(data, info.is_left_side ? 1 : 0, 15, 1);
    data = BitTools::merge_bits_signed_saturating(data, info.health, 16, 16, "CharacterSummonInfo.health");
    data = BitTools::merge_bits_signed_saturating(data, info.attack, 32, 16, "CharacterSummonInfo.attack");
    data = BitTools::merge_bits_saturating(data, info.experience, 48, 3, "CharacterSummonInfo.experience");
    return data;
}

CharacterSummonInfo CharacterSummonInfo::deserialize(int64_t data) {
    CharacterSummonInfo info;
    info.type = static_cast<int>(BitTools::get_bits_as_int(data, 0, 10));
    info.grid_pos = GridPos{static_cast<int>(BitTools::get_bits_as_int(data, 10, 3)),
                            static_cast<int>(BitTools::get_bits_as_int(data, 13, 2))};
    info.is_left_side = BitTools::get_bits_as_int(data, 15, 1) != 0;
    info.health = static_cast<int>(BitTools::get_bits_as_signed_int(data, 16, 16));
    info.attack = static_cast<int>(BitTools::get_bits_as_signed_int(data, 32, 16));
    info.experience = static_cast<int>(BitTools::get_bits_as_int(data, 48, 3));
    return info;
}

}  // namespace game
