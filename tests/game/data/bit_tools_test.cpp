/*
 * Checks how integers are packed into fields of a 64-bit word and read back by offset and width.
 * Unsigned fields hold the plain value, signed ones a magnitude with the sign in the field's top
 * bit. Several tests compare the raw pattern as well as the value read back, so a writer and a
 * reader sharing one error cannot hide it. The later tests cover the writers that limit and log,
 * and the debug checks of the raw writers.
 */
#include "game/data/bit_tools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/log.h"

namespace {

using game::BitTools;

TEST(BitTools, WorkedValues) {
    EXPECT_EQ(BitTools::merge_bits(0, 5, 3, 3), 40);
    EXPECT_EQ(BitTools::get_bits_as_int(40, 3, 3), 5);

    const int64_t minus_three = 3 * 256 + 32768;  // magnitude in bits 8..14, sign in bit 15
    EXPECT_EQ(BitTools::merge_bits_signed(0, -3, 8, 8), minus_three);
    EXPECT_EQ(BitTools::get_bits_as_signed_int(minus_three, 8, 8), -3);

    EXPECT_EQ(BitTools::merge_bits_signed(0, 0, 8, 8), 0);
    // A signed field one bit wide has a sign and no magnitude bits, so zero is the one value it
    // can hold.
    EXPECT_EQ(BitTools::merge_bits_signed(0, 0, 0, 1), 0);
}

TEST(BitTools, SignWithZeroMagnitudeReadsAsZero) {
    const int64_t sign_only = int64_t{1} << 15;
    // Bit 15 is the top bit of the field in bits 8 to 15. The signed read takes it as a sign over
    // magnitude 0, the unsigned read as 1 << 7.
    EXPECT_EQ(BitTools::get_bits_as_signed_int(sign_only, 8, 8), 0);
    EXPECT_EQ(BitTools::get_bits_as_int(sign_only, 8, 8), 128);
}

TEST(BitTools, SignedFieldIsSignAndMagnitudeNotTwosComplement) {
    // -1 in 16 bits: magnitude 1 and the sign, 0x8001 (two's complement would give 0xFFFF).
    EXPECT_EQ(BitTools::merge_bits_signed(0, -1, 0, 16), 0x8001);
    // All 15 magnitude bits and the sign are set, so this is the lowest value; the range is
    // symmetric and -32768 has no encoding.
    EXPECT_EQ(BitTools::merge_bits_signed(0, -32767, 0, 16), 0xFFFF);
    EXPECT_EQ(BitTools::get_bits_as_signed_int(0xFFFF, 0, 16), -32767);
    EXPECT_EQ(BitTools::merge_bits_signed(0, 32767, 0, 16), 0x7FFF);
}

TEST(BitTools, TopFieldAtOffsetSixty) {
    struct Case {
        int64_t other_bits;  // bits below the field, possibly none
        int64_t value;
        bool is_signed;
        uint64_t expected_top_nibble;
    };
    // Width 4 leaves 3 magnitude bits beside the sign: -7 is 7 | 8 = 0xF, -5 is 5 | 8 = 0xD and -1
    // is 1 | 8 = 0x9.
    const std::vector<Case> cases = {
        {0, 15, false, 0xF},
        {0, 8, false, 0x8},
        {0, 1, false, 0x1},
        {0x0FFF'FFFF'FFFF'FFFF, 15, false, 0xF},
        {0x0FFF'FFFF'FFFF'FFFF, 0, false, 0x0},
        {0, -7, true, 0xF},
        {0, 7, true, 0x7},
        {0, -1, true, 0x9},
        {0x0123'4567'89AB'CDEF, -5, true, 0xD},
        {0x0123'4567'89AB'CDEF, 0, true, 0x0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " other " << c.other_bits);
        int64_t word = c.is_signed ? BitTools::merge_bits_signed(c.other_bits, c.value, 60, 4)
                                   : BitTools::merge_bits(c.other_bits, c.value, 60, 4);
        // The cast comes before the shift because bit 63 may be set: shifting a negative int64_t
        // right copies the sign down, so 0xF would come out as -1.
        EXPECT_EQ(static_cast<uint64_t>(word) >> 60, c.expected_top_nibble);
        EXPECT_EQ(word < 0, (c.expected_top_nibble & 0x8) != 0);
        EXPECT_EQ(static_cast<uint64_t>(word) & 0x0FFF'FFFF'FFFF'FFFF, static_cast<uint64_t>(c.other_bits));
        if (c.is_signed)
            EXPECT_EQ(BitTools::get_bits_as_signed_int(word, 60, 4), c.value);
        else
            EXPECT_EQ(BitTools::get_bits_as_int(word, 60, 4), c.value);
    }
    // The unsigned read of the top field never drags the word's sign along.
    EXPECT_EQ(BitTools::get_bits_as_int(-1, 60, 4), 15);
    EXPECT_EQ(BitTools::get_bits_as_int(std::numeric_limits<int64_t>::min(), 60, 4), 8);
    // This field ends at bit 63, so after the shift by 4 the copied sign bits must be masked off;
    // a shift alone would return -1.
    EXPECT_EQ(BitTools::get_bits_as_int(-1, 4, 60), (int64_t{1} << 60) - 1);
}

// A record of several fields; every order of writing gives the same word and each field reads back.
TEST(BitTools, RecordOfFieldsReadsBackInAnyWriteOrder) {
    struct Field {
        int offset;
        int count;
        bool is_signed;
        int64_t value;
    };
    // The widths add up to 1 + 7 + 16 + 16 + 3 + 12 + 5 + 4 = 64 and each field starts where the
    // previous one ends. Without overlaps the order of writing cannot matter.
    const std::vector<Field> fields = {
        {0, 1, false, 1},  {1, 7, false, 127}, {8, 16, true, -32767}, {24, 16, true, 12345},
        {40, 3, false, 0}, {43, 12, true, -1}, {55, 5, false, 31},    {60, 4, true, -7},
    };
    auto write = [](int64_t word, const Field& f) {
        return f.is_signed ? BitTools::merge_bits_signed(word, f.value, f.offset, f.count)
                           : BitTools::merge_bits(word, f.value, f.offset, f.count);
    };
    int64_t forward = 0;
    for (const auto& f : fields) forward = write(forward, f);
    int64_t backward = 0;
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) backward = write(backward, *it);
    int64_t interleaved = 0;
    for (size_t i = 0; i < fields.size(); i += 2) interleaved = write(interleaved, fields[i]);
    for (size_t i = 1; i < fields.size(); i += 2) interleaved = write(interleaved, fields[i]);
    EXPECT_EQ(forward, backward);
    EXPECT_EQ(forward, interleaved);
    for (const auto& f : fields) {
        SCOPED_TRACE(testing::Message() << "field at " << f.offset);
        int64_t back = f.is_signed ? BitTools::get_bits_as_signed_int(forward, f.offset, f.count)
                                   : BitTools::get_bits_as_int(forward, f.offset, f.count);
        EXPECT_EQ(back, f.value);
    }
}

TEST(BitTools, FieldRanges) {
    EXPECT_EQ(BitTools::unsigned_max(1), 1);
    EXPECT_EQ(BitTools::unsigned_max(8), 255);
    EXPECT_EQ(BitTools::unsigned_max(60), (int64_t{1} << 60) - 1);
    EXPECT_EQ(BitTools::signed_max(16), 32767);
    EXPECT_EQ(BitTools::signed_max(32), 2147483647);
    EXPECT_EQ(BitTools::signed_max(60), (int64_t{1} << 59) - 1);
}

TEST(BitTools, SaturatingWritersLimitAndLogOnce) {
    struct Case {
        int64_t value;
        int count;
        bool is_signed;
        int64_t stored;
        bool logged;
    };
    // -32768 would fit 16 bits in two's complement but not here, so it is limited to -32767 and
    // logged. The minimum of int64_t has no positive counterpart in that type, so getting its
    // magnitude by plain negation would overflow.
    const std::vector<Case> cases = {
        {255, 8, false, 255, false},
        {256, 8, false, 255, true},
        {-1, 8, false, 0, true},
        {0, 8, false, 0, false},
        {1 << 20, 10, false, 1023, true},
        {32767, 16, true, 32767, false},
        {32768, 16, true, 32767, true},
        {-32768, 16, true, -32767, true},
        {std::numeric_limits<int64_t>::min(), 16, true, -32767, true},
        {std::numeric_limits<int64_t>::max(), 60, false, (int64_t{1} << 60) - 1, true},
        {-7, 4, true, -7, false},
        {-8, 4, true, -7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " width " << c.count);
        engine::log::Capture capture;
        // A neighbour on each side shows the limited value never spills over.
        int64_t word = BitTools::merge_bits(0, 1, 0, 1);
        word = BitTools::merge_bits(word, 1, 63, 1);
        // The widest case, 60 bits, takes bits 2 to 61, so the markers at bits 0 and 63 lie
        // outside the field in each case. Bit 1 stays zero and is checked too.
        const int offset = 2;
        word = c.is_signed ? BitTools::merge_bits_signed_saturating(word, c.value, offset, c.count, "amount")
                           : BitTools::merge_bits_saturating(word, c.value, offset, c.count, "amount");
        int64_t back = c.is_signed ? BitTools::get_bits_as_signed_int(word, offset, c.count)
                                   : BitTools::get_bits_as_int(word, offset, c.count);
        EXPECT_EQ(back, c.stored);
        EXPECT_EQ(BitTools::get_bits_as_int(word, 0, 1), 1);
        EXPECT_EQ(BitTools::get_bits_as_int(word, 63, 1), 1);
        EXPECT_EQ(BitTools::get_bits_as_int(word, 1, 1), 0);
        EXPECT_EQ(capture.count(engine::log::Level::WARNING), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(capture.contains("amount"));
        }
    }
}

#ifndef NDEBUG
TEST(BitToolsDeathTest, RawWritersRefuseValuesOutsideTheField) {
    // Three unsigned bits reach 7 and three signed ones reach 3 either way, so 8, 4 and -4 are
    // each one step too far. For the offset, 62 + 3 = 65 exceeds 64.
    EXPECT_DEATH(BitTools::merge_bits(0, 8, 0, 3), "does not fit");
    EXPECT_DEATH(BitTools::merge_bits(0, -1, 0, 3), "does not fit");
    EXPECT_DEATH(BitTools::merge_bits_signed(0, 4, 0, 3), "does not fit");
    EXPECT_DEATH(BitTools::merge_bits_signed(0, -4, 0, 3), "does not fit");
    EXPECT_DEATH(BitTools::merge_bits(0, 1, 62, 3), "outside the 64-bit word");
    EXPECT_DEATH(BitTools::get_bits_as_int(0, -1, 3), "outside the 64-bit word");
}
#endif

}  // namespace
