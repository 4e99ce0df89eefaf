// The typed reads every reader of outside JSON shares: kinds, ranges and the
// unsigned numbers above the signed range, in plain and ordered values.

#include "engine/platform/json_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace engine::json_fields {
namespace {

constexpr int64_t MIN64 = std::numeric_limits<int64_t>::min();
constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();

struct IntegerCase {
    const char* text;
    int64_t low;
    int64_t high;
    std::optional<int64_t> expected;
};

TEST(JsonFields, IntegerTakesWholeNumbersInRangeOnly) {
    const IntegerCase cases[] = {
        {"0", MIN64, MAX64, 0},
        {"-7", MIN64, MAX64, -7},
        {"9223372036854775807", MIN64, MAX64, MAX64},
        {"-9223372036854775808", MIN64, MAX64, MIN64},
        // Stored unsigned: above the signed range, it must not wrap to a negative number.
        {"9223372036854775808", MIN64, MAX64, std::nullopt},
        {"18446744073709551615", MIN64, MAX64, std::nullopt},
        {"18446744073709551615", -1, 5, std::nullopt},
        {"3", -10, -1, std::nullopt},
        {"5", 0, 5, 5},
        {"6", 0, 5, std::nullopt},
        {"-1", 0, 5, std::nullopt},
        {"1.0", MIN64, MAX64, std::nullopt},
        {"1e400", MIN64, MAX64, std::nullopt},
        {"\"3\"", MIN64, MAX64, std::nullopt},
        {"true", MIN64, MAX64, std::nullopt},
        {"null", MIN64, MAX64, std::nullopt},
        {"[1]", MIN64, MAX64, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.low) + ".." + std::to_string(c.high));
        const auto value = nlohmann::json::parse(c.text, nullptr, false);
        // A number too large for a double is discarded by the parser, which is no integer either.
        EXPECT_EQ(integer(value, c.low, c.high), c.expected);
        const auto ordered = nlohmann::ordered_json::parse(c.text, nullptr, false);
        EXPECT_EQ(integer(ordered, c.low, c.high), c.expected);
    }
}

TEST(JsonFields, SmallIntegerStopsAtTheRangeOfInt) {
    EXPECT_EQ(small_integer(nlohmann::json(2147483647)), 2147483647);
    EXPECT_EQ(small_integer(nlohmann::json(-2147483648LL)), std::numeric_limits<int>::min());
    EXPECT_EQ(small_integer(nlohmann::json(2147483648LL)), std::nullopt);
    EXPECT_EQ(small_integer(nlohmann::json(-2147483649LL)), std::nullopt);
    EXPECT_EQ(small_integer(nlohmann::json(4294967296ULL)), std::nullopt);
}

TEST(JsonFields, EachReadTakesOnlyItsOwnKind) {
    const auto o = nlohmann::json::parse(R"({"n": 4, "r": 2.5, "b": false, "t": "x", "z": null})");
    EXPECT_EQ(integer_at(o, "n"), 4);
    EXPECT_EQ(small_integer_at(o, "n"), 4);
    EXPECT_EQ(real(o["n"]), 4.0);
    EXPECT_EQ(real(o["r"]), 2.5);
    EXPECT_EQ(integer_at(o, "r"), std::nullopt);
    EXPECT_EQ(boolean_at(o, "b"), false);
    EXPECT_EQ(boolean_at(o, "n"), std::nullopt);
    EXPECT_EQ(text_at(o, "t"), "x");
    EXPECT_EQ(text_at(o, "n"), std::nullopt);
    EXPECT_EQ(real(o["t"]), std::nullopt);
    // Present but null is of no kind; absent is none as well.
    EXPECT_NE(member(o, "z"), nullptr);
    EXPECT_EQ(integer_at(o, "z"), std::nullopt);
    EXPECT_EQ(member(o, "missing"), nullptr);
    EXPECT_EQ(text_at(o, "missing"), std::nullopt);
}

TEST(JsonFields, MembersOfWhatIsNoObjectAreAbsent) {
    for (const char* text : {"[1, 2]", "\"n\"", "3", "null"}) {
        SCOPED_TRACE(text);
        const auto value = nlohmann::json::parse(text);
        EXPECT_EQ(member(value, "n"), nullptr);
        EXPECT_EQ(integer_at(value, "n"), std::nullopt);
    }
}

}  // namespace
}  // namespace engine::json_fields
