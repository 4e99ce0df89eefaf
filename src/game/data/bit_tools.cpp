/*
 * Limits and logs a value that saturate found out of range, so one not below low must exceed high.
 */
#include "game/data/bit_tools.h"

#include "engine/core/log.h"

namespace game {

int64_t BitTools::_limit(int64_t value, int64_t low, int64_t high, std::string_view field) {
    const int64_t limited = value < low ? low : high;
    engine::log::warning("packing", "{} of {} is outside {}..{}; stored as {}", field, value, low, high, limited);
    return limited;
}

}  // namespace game
