#include "game/data/bit_tools.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace game {

namespace {

// Word arithmetic is done unsigned, so shifting into or out of bit 63 is defined.
uint64_t mask_of(int count) {
    return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

void check_field(int offset, int count) {
    ENGINE_ASSERT(offset >= 0 && count >= 1 && offset + count <= 64, "bit field outside the 64-bit word");
    (void)offset;
    (void)count;
}

}  // namespace

int64_t BitTools::get_bits_as_int(int64_t word, int offset, int count) {
    check_field(offset, count);
    return static_cast<int64_t>((static_cast<uint64_t>(word) >> offset) & mask_of(count));
}

int64_t BitTools::merge_bits(int64_t source, int64_t value, int offset, int count) {
    check_field(offset, count);
    ENGINE_ASSERT(value >= 0 && static_cast<uint64_t>(value) <= mask_of(count), "value does not fit its bit field");
    uint64_t field = static_cast<uint64_t>(value) & mask_of(count);
    return static_cast<int64_t>(static_cast<uint64_t>(source) | (field << offset));
}

int64_t BitTools::get_bits_as_signed_int(int64_t word, int offset, int count) {
    check_field(offset, count);
    uint64_t field = (static_cast<uint64_t>(word) >> offset) & mask_of(count);
    auto magnitude = static_cast<int64_t>(field & mask_of(count - 1));
    bool negative = ((field >> (count - 1)) & 1) != 0;
    return negative ? -magnitude : magnitude;
}

int64_t BitTools::merge_bits_signed(int64_t source, int64_t value, int offset, int count) {
    check_field(offset, count);
    bool negative = value < 0;
    // Negated unsigned, so the most negative word has a defined magnitude too.
    uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    ENGINE_ASSERT(magnitude <= mask_of(count - 1), "value does not fit its signed bit field");
    uint64_t field = magnitude & mask_of(count - 1);
    // Zero is always written with the sign clear.
    if (negative && field != 0) field |= uint64_t{1} << (count - 1);
    field &= mask_of(count);
    return static_cast<int64_t>(static_cast<uint64_t>(source) | (field << offset));
}

int64_t BitTools::unsigned_max(int count) {
    ENGINE_ASSERT(count >= 1 && count <= 63, "unsigned field width outside 1..63");
    return static_cast<int64_t>(mask_of(count));
}

int64_t BitTools::signed_max(int count) {
    ENGINE_ASSERT(count >= 2 && count <= 64, "signed field width outside 2..64");
    return static_cast<int64_t>(mask_of(count - 1));
}

int64_t BitTools::saturate(int64_t value, int64_t low, int64_t high, std::string_view field) {
    ENGINE_ASSERT(low <= high, "empty range");
    if (value >= low && value <= high) return value;
    int64_t limited = value < low ? low : high;
    engine::log::warning("packing", "{} of {} is outside {}..{}; stored as {}", field, value, low, high, limited);
    return limited;
}

int64_t BitTools::merge_bits_saturating(int64_t source, int64_t value, int offset, int count,
                                        std::string_view field) {
    return merge_bits(source, saturate(value, 0, unsigned_max(count), field), offset, count);
}

int64_t BitTools::merge_bits_signed_saturating(int64_t source, int64_t value, int offset, int count,
                                               std::string_view field) {
    int64_t high = signed_max(count);
    return merge_bits_signed(source, saturate(value, -high, high, field), offset, count);
}

}  // namespace game
