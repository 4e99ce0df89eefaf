/*
 * Packs a stack change and the amount before it into one word, and unpacks it with the same
 * offsets.
 */
#include "game/data/events/stack_changed_info.h"

#include "game/data/bit_tools.h"

namespace game {

int64_t StackChangedInfo::serialize(const StackChangedInfo& info) {
    int64_t data = 0;
    data = BitTools::merge_bits_saturating(data, info.type, 0, 8, "StackChangedInfo.type");
    // Only the change is signed. Type 3, amount -2 and 5 before give 0x5800203.
    data = BitTools::merge_bits_signed_saturating(data, info.amount, 8, 16, "StackChangedInfo.amount");
    data = BitTools::merge_bits_saturating(data, info.before, 24, 16, "StackChangedInfo.before");
    return data;
}

StackChangedInfo StackChangedInfo::deserialize(int64_t data) {
    return StackChangedInfo(static_cast<int>(BitTools::get_bits_as_int(data, 0, 8)),
                            static_cast<int>(BitTools::get_bits_as_signed_int(data, 8, 16)),
                            static_cast<int>(BitTools::get_bits_as_int(data, 24, 16)));
}

}  // namespace game
