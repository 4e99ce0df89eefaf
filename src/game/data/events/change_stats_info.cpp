/*
 * Packs a change of health and attack into one 64-bit word and unpacks it; both directions must
 * use the same offsets and widths.
 */
#include "game/data/events/change_stats_info.h"

#include "game/data/bit_tools.h"

namespace game {

int64_t ChangeStatsInfo::serialize(const ChangeStatsInfo& info) {
    int64_t data = 0;
    // Health 3, attack -2 and mode 1 pack to 0x180020003: the attack field holds 0x8002, its sign
    // bit above the magnitude.
    data = BitTools::merge_bits_signed_saturating(data, info.health, 0, 16, "ChangeStatsInfo.health");
    data = BitTools::merge_bits_signed_saturating(data, info.attack, 16, 16, "ChangeStatsInfo.attack");
    data = BitTools::merge_bits_saturating(data, info.stats_mode, 32, 4, "ChangeStatsInfo.stats_mode");
    return data;
}

ChangeStatsInfo ChangeStatsInfo::deserialize(int64_t data) {
    return ChangeStatsInfo(static_cast<int>(BitTools::get_bits_as_signed_int(data, 0, 16)),
                           static_cast<int>(BitTools::get_bits_as_signed_int(data, 16, 16)),
                           static_cast<int>(BitTools::get_bits_as_int(data, 32, 4)));
}

}  // namespace game
