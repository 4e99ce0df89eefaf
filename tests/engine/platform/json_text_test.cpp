/*
 * Drives engine::json_text::parse with small inline texts and checks the value, error and line it
 * hands back. Tables of cases cover the nesting bound and the error wording, and a last test
 * covers key order. Errors are compared as whole strings, so a change of wording in the parser
 * shows up here.
 */
#include "engine/platform/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::json_text::MAX_DEPTH;

// Gives balanced arrays one inside the other: nested(2) is "[[]]".
std::string nested(size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(JsonText, NestingIsBoundedOutsideTextsOnly) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    // The object adds one level around MAX_DEPTH arrays, so that text is one beyond the bound. The
    // 500 brackets inside quotes would be far beyond it if they counted.
    const Case cases[] = {
        {"at the bound", nested(MAX_DEPTH), true},
        {"one beyond", nested(MAX_DEPTH + 1), false},
        {"objects count too", "{\"a\":" + nested(MAX_DEPTH) + "}", false},
        {"brackets inside a text", "{\"a\":\"" + std::string(500, '[') + "\"}", true},
        {"an escaped quote keeps the text open", "[\"\\\"" + std::string(500, '{') + "\"]", true},
        {"closing brackets do not lower the count below zero", "]]]]" + nested(MAX_DEPTH + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parsed = engine::json_text::parse(c.text);
        EXPECT_EQ(parsed.ok(), c.ok) << parsed.error;
        if (!c.ok) {
            // The bound is spelled out in this message, so it must change together with MAX_DEPTH.
            EXPECT_EQ(parsed.error, "nested deeper than 128 levels");
        }
    }
}

TEST(JsonText, ErrorsGiveTheProblemAndLineWithoutTheText) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;
        size_t line;
    };
    // Lines count from 1 and name the place of the problem: "tru" stands after one line break, so
    // 2 is expected, and the empty text still reports 1.
    const Case cases[] = {
        {"bad literal", "{\n\"a\": tru\n}", "syntax error while parsing value - invalid literal", 2},
        {"open text", "{\"a\":\n\"secret", "syntax error while parsing value - invalid string: missing closing quote",
         2},
        {"huge number", "[1,\n2,\n-1e400]", "number out of range", 3},
        {"empty", "", "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parsed = engine::json_text::parse(c.text);
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.line, c.line);
    }
}

TEST(JsonText, OrderedValuesKeepTheirKeyOrder) {
    auto parsed = engine::json_text::parse<nlohmann::ordered_json>("{\"b\":1,\"a\":{\"d\":2,\"c\":3}}");
    ASSERT_TRUE(parsed.ok());
    // A plain nlohmann::json sorts its keys and would put "a" before "b" here.
    EXPECT_EQ(parsed.value->dump(), "{\"b\":1,\"a\":{\"d\":2,\"c\":3}}");
    EXPECT_EQ(parsed.line, 0u);
}

}  // namespace
