/*
 * Packs the outcome of one exchange of blows into bits 0..55 of a word and unpacks it again. Both
 * functions repeat the same offsets, so they must change together.
 */
#include "game/data/events/fight_info.h"

#include "game/data/bit_tools.h"

namespace game {

int64_t FightInfo::serialize(const FightInfo& info) {
    int64_t data = 0;
    // The amounts are unsigned, so each can use all 16 bits, up to 65535. Amounts 5 and 3, a last
    // hit by the subject and row 2 pack to 0x900030005.
    data = BitTools::merge_bits_saturating(data, info.subject_deals_amount, 0, 16, "FightInfo.subject_deals_amount");
    data = BitTools::merge_bits_saturating(data, info.target_deals_amount, 16, 16, "FightInfo.target_deals_amount");
    data = BitTools::merge_bits(data, info.subject_does_last_hit ? 1 : 0, 32, 1);
    data = BitTools::merge_bits(data, info.target_does_last_hit ? 1 : 0, 33, 1);
    // Two unsigned bits have no form for the default row of -1.
    data = BitTools::merge_bits_saturating(data, info.row, 34, 2, "FightInfo.row");
    data = BitTools::merge_bits_saturating(data, info.subject_reduction_from_armor, 36, 10,
                                           "FightInfo.subject_reduction_from_armor");
    data = BitTools::merge_bits_saturating(data, info.target_reduction_from_armor, 46, 10,
                                           "FightInfo.target_reduction_from_armor");
    return data;
}

FightInfo FightInfo::deserialize(int64_t data) {
    // The constructor takes only the two amounts; the remaining fields start at their defaults and
    // are filled in one by one below.
    FightInfo info(static_cast<int>(BitTools::get_bits_as_int(data, 0, 16)),
                   static_cast<int>(BitTools::get_bits_as_int(data, 16, 16)));
    info.subject_does_last_hit = BitTools::get_bits_as_int(data, 32, 1) != 0;
    info.target_does_last_hit = BitTools::get_bits_as_int(data, 33, 1) != 0;
    info.row = static_cast<int>(BitTools::get_bits_as_int(data, 34, 2));
    info.subject_reduction_from_armor = static_cast<int>(BitTools::get_bits_as_int(data, 36, 10));
    info.target_reduction_from_armor = static_cast<int>(BitTools::get_bits_as_int(data, 46, 10));
    return info;
}

}  // namespace game
