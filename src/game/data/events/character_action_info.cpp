/*
 * Packs an action index and its trigger amount into one word, clamping both first, so only values
 * that fit their fields survive a round trip.
 */
#include "game/data/events/character_action_info.h"

#include <algorithm>

#include "game/data/bit_tools.h"

namespace game {

int64_t CharacterActionInfo::serialize(const CharacterActionInfo& info) {
    const int64_t amount_max = BitTools::signed_max(60);
    int64_t data = 0;
    data = BitTools::merge_bits_signed(data, std::clamp(info.amount, -amount_max, amount_max), 0, 60);
    // The explicit int64_t gives clamp one common type for the int index and its bounds. An index
    // of 20 is stored as 15.
    data = BitTools::merge_bits(data, std::clamp<int64_t>(info.action_index, 0, BitTools::unsigned_max(4)), 60, 4);
    return data;
}

CharacterActionInfo CharacterActionInfo::deserialize(int64_t data) {
    return CharacterActionInfo(static_cast<int>(BitTools::get_bits_as_int(data, 60, 4)),
                               BitTools::get_bits_as_signed_int(data, 0, 60));
}

}  // namespace game
