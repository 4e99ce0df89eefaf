/*
 * Packs the origin of a fired effect into one word and back, limiting each value to its field on
 * the way in.
 */
#include "game/data/events/trigger_effect_info.h"

#include <algorithm>

#include "game/data/bit_tools.h"

namespace game {

namespace {

int64_t merge_limited(int64_t data, int64_t value, int offset, int count) {
    // The range is symmetric because a field holds a sign and a magnitude: 10 bits give -511..511,
    // so index 600 is stored as 511.
    const int64_t high = BitTools::signed_max(count);
    return BitTools::merge_bits_signed(data, std::clamp(value, -high, high), offset, count);
}

}  // namespace

int64_t TriggerEffectInfo::serialize(const TriggerEffectInfo& info) {
    int64_t data = 0;
    // An absent character, -1, becomes 0x201; three of them side by side with amount 0 make
    // DEFAULT_SERIALIZED.
    data = merge_limited(data, info.original_receiver, 0, 10);
    data = merge_limited(data, info.original_subject, 10, 10);
    data = merge_limited(data, info.original_target, 20, 10);
    data = merge_limited(data, info.original_amount, 32, 32);
    return data;
}

TriggerEffectInfo TriggerEffectInfo::deserialize(int64_t data) {
    return TriggerEffectInfo(static_cast<int>(BitTools::get_bits_as_signed_int(data, 0, 10)),
                             static_cast<int>(BitTools::get_bits_as_signed_int(data, 10, 10)),
                             static_cast<int>(BitTools::get_bits_as_signed_int(data, 20, 10)),
                             BitTools::get_bits_as_signed_int(data, 32, 32));
}

}  // namespace game
