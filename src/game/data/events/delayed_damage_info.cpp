/*
 * Packs a delayed damage action into one word and back, carrying its target filter as an already
 * packed number that is not interpreted here.
 */
#include "game/data/events/delayed_damage_info.h"

#include "game/data/bit_tools.h"

namespace game {

int64_t DelayedDamageInfo::serialize(const DelayedDamageInfo& info) {
    int64_t data = 0;
    data = BitTools::merge_bits_saturating(data, info.filter, 0, 32, "DelayedDamageInfo.filter");
    // Amount 5 and selector 2 with a filter of 0 give 0x20500000000. Bits 44 and up stay 0.
    data = BitTools::merge_bits_saturating(data, info.amount, 32, 8, "DelayedDamageInfo.amount");
    data = BitTools::merge_bits_saturating(data, info.filter_selector, 40, 4, "DelayedDamageInfo.filter_selector");
    return data;
}

DelayedDamageInfo DelayedDamageInfo::deserialize(int64_t data) {
    return DelayedDamageInfo(BitTools::get_bits_as_int(data, 0, 32),
                             static_cast<int>(BitTools::get_bits_as_int(data, 32, 8)),
                             static_cast<int>(BitTools::get_bits_as_int(data, 40, 4)));
}

}  // namespace game
