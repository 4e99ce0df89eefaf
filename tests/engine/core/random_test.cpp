/*
 * Pins down the exact output of a seeded random generator. Several tests run two generators from
 * one seed: one goes through the method under test, the other supplies raw or simpler draws from
 * which the expected result is rebuilt. The pair must stay in step, so a method that takes one
 * draw more or fewer fails just as a wrong value does.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace {

TEST(Random, EngineIsTheStandardMersenneTwister64) {
    // The C++ standard fixes the 10000th output of a default-seeded mt19937_64.
    engine::Random rng(5489u);
    uint64_t x = 0;
    for (int i = 0; i < 10000; ++i) x = rng.next();
    EXPECT_EQ(x, 9981545732273789042ull);
}

TEST(Random, RandiRangeFollowsTheFixedFormula) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int64_t lo = -5 + i % 7, hi = lo + i % 13;
        const uint64_t n = static_cast<uint64_t>(hi - lo + 1);
        // Unsigned 0 - n wraps to 2^64 - n, so this is 2^64 mod n. For n = 3 it is 1: dropping x =
        // 0 leaves a count of values divisible by 3, so no remainder is favoured.
        const uint64_t threshold = (0 - n) % n;
        uint64_t x = b.next();
        while (x < threshold) x = b.next();
        EXPECT_EQ(a.randi_range(lo, hi), lo + static_cast<int64_t>(x % n));
    }
}

TEST(Random, SingleValueRangeStillDraws) {
    engine::Random a(7), b(7);
    EXPECT_EQ(a.randi_range(3, 3), 3);
    // Skips one raw value, so the next outputs match only if the one-value range consumed exactly
    // one draw.
    b.next();
    EXPECT_EQ(a.next(), b.next());
}

TEST(Random, RandfIsTheTop53BitsInUnitInterval) {
    engine::Random a(99), b(99);
    for (int i = 0; i < 1000; ++i) {
        double f = a.randf();
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
        // The divisor is 2^53, so the largest result is (2^53 - 1) / 2^53, still below 1.
        EXPECT_EQ(f, static_cast<double>(b.next() >> 11) / 9007199254740992.0);
    }
}

TEST(Random, ShuffleWalksDownFromTheEnd) {
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> expected = list;
    engine::Random a(1234), b(1234);
    a.shuffle(list);
    for (size_t i = expected.size() - 1; i >= 1; --i) {
        std::swap(expected[i], expected[static_cast<size_t>(b.randi_range(0, static_cast<int64_t>(i)))]);
    }
    EXPECT_EQ(list, expected);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Random, PickIsRoughlyUniform) {
    engine::Random rng(5);
    std::vector<int> list{10, 20, 30, 40};
    std::map<int, int> counts;
    for (int i = 0; i < 40000; ++i) counts[rng.pick(list)]++;
    ASSERT_EQ(counts.size(), 4u);
    for (auto& [value, count] : counts) EXPECT_NEAR(count, 10000, 500) << value;
}

// The widest range holds 2^64 values, a count that wraps to 0 in uint64_t and cannot be used as a
// divisor.
TEST(Random, FullRangeDoesNotOverflow) {
    engine::Random rng(3);
    for (int i = 0; i < 100; ++i) {
        (void)rng.randi_range(INT64_MIN, INT64_MAX);
        int64_t v = rng.randi_range(INT64_MAX - 1, INT64_MAX);
        EXPECT_TRUE(v == INT64_MAX || v == INT64_MAX - 1);
    }
}

}  // namespace
