/*
 * Converts a buff stack change to one int64_t and back; offsets and widths in the two methods must
 * change together.
 */
#include "game/data/events/change_stack_info.h"

#include "game/data/bit_tools.h"

namespace game {

int64_t ChangeStackInfo::serialize(const ChangeStackInfo& info) {
    int64_t data = 0;
    data = BitTools::merge_bits_saturating(data, info.type, 0, 8, "ChangeStackInfo.type");
    // The one signed field, since a change can also take stacks away.
    data = BitTools::merge_bits_signed_saturating(data, info.amount, 8, 16, "ChangeStackInfo.amount");
    data = BitTools::merge_bits_saturating(data, info.source_type, 24, 4, "ChangeStackInfo.source_type");
    data = BitTools::merge_bits_saturating(data, info.stats_mode, 28, 4, "ChangeStackInfo.stats_mode");
    // Bit 32 lies just beyond a 32-bit int, so narrowing the packed value would lose this flag.
    data = BitTools::merge_bits(data, info.ignore_buff_relic ? 1 : 0, 32, 1);
    return data;
}

ChangeStackInfo ChangeStackInfo::deserialize(int64_t data) {
    // The constructor takes only type and amount; the other three fields start at their defaults
    // and are filled in below.
    ChangeStackInfo info(static_cast<int>(BitTools::get_bits_as_int(data, 0, 8)),
                         static_cast<int>(BitTools::get_bits_as_signed_int(data, 8, 16)));
    info.source_type = static_cast<SourceType>(BitTools::get_bits_as_int(data, 24, 4));
    info.stats_mode = static_cast<int>(BitTools::get_bits_as_int(data, 28, 4));
    info.ignore_buff_relic = BitTools::get_bits_as_int(data, 32, 1) != 0;
    return info;
}

}  // namespace game
