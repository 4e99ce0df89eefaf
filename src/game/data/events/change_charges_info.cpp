/*
 * Turns a charge change into an int64_t and back, with matching offsets in both directions.
 */
#include "game/data/events/change_charges_info.h"

#include "game/data/bit_tools.h"

namespace game {

int64_t ChangeChargesInfo::serialize(const ChangeChargesInfo& info) {
    int64_t data = 0;
    data = BitTools::merge_bits_signed_saturating(data, info.amount, 0, 8, "ChangeChargesInfo.amount");
    data = BitTools::merge_bits_saturating(data, info.stats_mode, 8, 4, "ChangeChargesInfo.stats_mode");
    return data;
}

ChangeChargesInfo ChangeChargesInfo::deserialize(int64_t data) {
    // The amount needs the signed getter to come back negative; stats_mode is stored without a
    // sign, so it takes the plain one.
    return ChangeChargesInfo(static_cast<int>(BitTools::get_bits_as_signed_int(data, 0, 8)),
                             static_cast<int>(BitTools::get_bits_as_int(data, 8, 4)));
}

}  // namespace game
