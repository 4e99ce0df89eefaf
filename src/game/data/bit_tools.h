#pragma once
// Bit fields of one 64-bit word. Records are packed field by field into a
// word that starts at 0 and read back with the same offsets and widths.
// Signed fields are sign and magnitude: the low count - 1 bits hold the
// magnitude and the field's top bit the sign (1 for negative), so a field of
// width n holds -(2^(n-1) - 1) .. 2^(n-1) - 1 and zero never has the sign set.
//
// The resolver packs and unpacks these words for nearly every event, so the
// field arithmetic lives here inline; only the logging of a limited value is
// out of line.

#include <cstdint>
#include <string_view>

#include "engine/core/assert.h"

namespace game {

class BitTools {
public:
    // The unsigned value of the field: word shifted right by offset, masked to count bits.
    static int64_t get_bits_as_int(int64_t word, int offset, int count) {
        _check_field(offset, count);
        return static_cast<int64_t>((static_cast<uint64_t>(word) >> offset) & _mask_of(count));
    }
    // source | (value << offset); value must lie in 0 .. 2^count - 1 (checked in debug builds;
    // otherwise only its low count bits are kept, so neighbouring fields stay intact).
    static int64_t merge_bits(int64_t source, int64_t value, int offset, int count) {
        _check_field(offset, count);
        ENGINE_ASSERT(value >= 0 && static_cast<uint64_t>(value) <= _mask_of(count),
                      "value does not fit its bit field");
        const uint64_t field = static_cast<uint64_t>(value) & _mask_of(count);
        return static_cast<int64_t>(static_cast<uint64_t>(source) | (field << offset));
    }
    // The sign-and-magnitude value of the field; a set sign with magnitude 0 reads as 0.
    static int64_t get_bits_as_signed_int(int64_t word, int offset, int count) {
        _check_field(offset, count);
        const uint64_t field = (static_cast<uint64_t>(word) >> offset) & _mask_of(count);
        const auto magnitude = static_cast<int64_t>(field & _mask_of(count - 1));
        const bool negative = ((field >> (count - 1)) & 1) != 0;
        return negative ? -magnitude : magnitude;
    }
    // source | the value as a sign-and-magnitude field; |value| must be below 2^(count-1)
    // (checked in debug builds; otherwise the magnitude keeps its low count - 1 bits).
    static int64_t merge_bits_signed(int64_t source, int64_t value, int offset, int count) {
        _check_field(offset, count);
        const bool negative = value < 0;
        // Negated unsigned, so the most negative word has a defined magnitude too.
        const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        ENGINE_ASSERT(magnitude <= _mask_of(count - 1), "value does not fit its signed bit field");
        uint64_t field = magnitude & _mask_of(count - 1);
        // Zero is always written with the sign clear.
        if (negative && field != 0) field |= uint64_t{1} << (count - 1);
        field &= _mask_of(count);
        return static_cast<int64_t>(static_cast<uint64_t>(source) | (field << offset));
    }

    // Largest value of an unsigned field of count bits.
    static int64_t unsigned_max(int count) {
        ENGINE_ASSERT(count >= 1 && count <= 63, "unsigned field width outside 1..63");
        return static_cast<int64_t>(_mask_of(count));
    }
    // Largest magnitude of a signed field of count bits.
    static int64_t signed_max(int count) {
        ENGINE_ASSERT(count >= 2 && count <= 64, "signed field width outside 2..64");
        return static_cast<int64_t>(_mask_of(count - 1));
    }

    // For values that arise at run time: a value outside the field's range is limited to
    // it, with one logged line naming the field, in every build.
    static int64_t merge_bits_saturating(int64_t source, int64_t value, int offset, int count, std::string_view field) {
        return merge_bits(source, saturate(value, 0, unsigned_max(count), field), offset, count);
    }
    static int64_t merge_bits_signed_saturating(int64_t source, int64_t value, int offset, int count,
                                                std::string_view field) {
        const int64_t high = signed_max(count);
        return merge_bits_signed(source, saturate(value, -high, high, field), offset, count);
    }
    // The value limited to the range of a field, logging one line when it had to be limited.
    static int64_t saturate(int64_t value, int64_t low, int64_t high, std::string_view field) {
        ENGINE_ASSERT(low <= high, "empty range");
        if (value >= low && value <= high) return value;
        return _limit(value, low, high, field);
    }

private:
    // Word arithmetic is done unsigned, so shifting into or out of bit 63 is defined.
    static uint64_t _mask_of(int count) { return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1; }
    static void _check_field([[maybe_unused]] int offset, [[maybe_unused]] int count) {
        ENGINE_ASSERT(offset >= 0 && count >= 1 && offset + count <= 64, "bit field outside the 64-bit word");
    }
    static int64_t _limit(int64_t value, int64_t low, int64_t high, std::string_view field);
};

}  // namespace game
