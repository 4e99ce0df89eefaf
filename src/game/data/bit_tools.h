#pragma once
// Bit fields of one 64-bit word. Records are packed field by field into a
// word that starts at 0 and read back with the same offsets and widths.
// Signed fields are sign and magnitude: the low count - 1 bits hold the
// magnitude and the field's top bit the sign (1 for negative), so a field of
// width n holds -(2^(n-1) - 1) .. 2^(n-1) - 1 and zero never has the sign set.

#include <cstdint>
#include <string_view>

namespace game {

class BitTools {
public:
    // The unsigned value of the field: word shifted right by offset, masked to count bits.
    static int64_t get_bits_as_int(int64_t word, int offset, int count);
    // source | (value << offset); value must lie in 0 .. 2^count - 1 (checked in debug builds;
    // otherwise only its low count bits are kept, so neighbouring fields stay intact).
    static int64_t merge_bits(int64_t source, int64_t value, int offset, int count);
    // The sign-and-magnitude value of the field; a set sign with magnitude 0 reads as 0.
    static int64_t get_bits_as_signed_int(int64_t word, int offset, int count);
    // source | the value as a sign-and-magnitude field; |value| must be below 2^(count-1)
    // (checked in debug builds; otherwise the magnitude keeps its low count - 1 bits).
    static int64_t merge_bits_signed(int64_t source, int64_t value, int offset, int count);

    // Largest value of an unsigned field of count bits.
    static int64_t unsigned_max(int count);
    // Largest magnitude of a signed field of count bits.
    static int64_t signed_max(int count);

    // For values that arise at run time: a value outside the field's range is limited to
    // it, with one logged line naming the field, in every build.
    static int64_t merge_bits_saturating(int64_t source, int64_t value, int offset, int count,
                                         std::string_view field);
    static int64_t merge_bits_signed_saturating(int64_t source, int64_t value, int offset, int count,
                                                std::string_view field);
    // The value limited to the range of a field, logging one line when it had to be limited.
    static int64_t saturate(int64_t value, int64_t low, int64_t high, std::string_view field);
};

}  // namespace game
