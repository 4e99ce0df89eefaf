/*
 * Runs engine::CommandLine on made-up argument lists and checks the values it fills in, the text
 * it prints and the status it returns. The parse helper declares one fixed set of options,
 * captures both output streams around the call and hands everything back in a Parsed. An empty
 * status means the program should go on, 0 means help or version was printed, and BAD_USAGE means
 * a message went to standard error.
 */
#include "engine/core/command_line.h"
#include "support/build_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// Holds the outcome of one parse. The initial values are what an option that was not given leaves
// behind.
struct Parsed {
    std::optional<int> status;
    std::string out;
    std::string err;
    bool quiet = false;
    // Optional, so that a seed that was not given differs from a seed of 0.
    std::optional<uint64_t> seed;
    uint64_t count = 1;
    std::string deck;
    std::vector<std::string> files;
};

// The options are bound to the fields of p before cl.parse runs, and that call writes through
// them. The arguments come without the program name, which is added here.
Parsed parse(std::vector<const char*> args) {
    Parsed p;
    engine::CommandLine cl("tool", {"tool [options] CONTENT_DIR SCRIPT"}, "tool (Game) 1.2.3");
    cl.flag("--quiet", "say less", p.quiet);
    cl.number("--seed", "N", "the seed", p.seed);
    // The line break in the description is there for the help test, which checks how the second
    // line is indented. Values from 1 to 100 are accepted, both ends included.
    cl.number("--count", "N", "how many\nbattles", p.count, 1, 100);
    cl.text("--deck", "TITLE", "the deck", p.deck);
    cl.positional({"CONTENT_DIR", "SCRIPT"}, p.files, 2);
    args.insert(args.begin(), "tool");
    // Capturing starts just before the parse and is ended for both streams right after it, since
    // googletest allows one capture of a stream at a time.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.status = cl.parse(static_cast<int>(args.size()), args.data());
    p.out = testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(CommandLine, ReadsOptionsAndArgumentsInAnyOrder) {
    // Covers both ways to give a value, "--seed 7" and "--count=12", with positional arguments in
    // between.
    const Parsed p = parse({"--seed", "7", "content", "--quiet", "--count=12", "script.json", "--deck", "Weekly"});
    EXPECT_FALSE(p.status);
    EXPECT_TRUE(p.quiet);
    EXPECT_EQ(p.seed, 7u);
    EXPECT_EQ(p.count, 12u);
    EXPECT_EQ(p.deck, "Weekly");
    EXPECT_EQ(p.files, (std::vector<std::string>{"content", "script.json"}));
    // A successful parse prints nothing on either stream.
    EXPECT_EQ(p.out + p.err, "");
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
    const Parsed p = parse({"--", "--quiet", "-"});
    EXPECT_FALSE(p.status);
    EXPECT_FALSE(p.quiet);
    // After "--" even "--quiet" is a plain argument, and so is a lone "-".
    EXPECT_EQ(p.files, (std::vector<std::string>{"--quiet", "-"}));
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    const Parsed help = parse({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_THAT(help.out, HasSubstr("usage: tool [options] CONTENT_DIR SCRIPT\n"));
    // The second line of a description starts in the same column as the first.
    EXPECT_THAT(help.out, HasSubstr("  --count N           how many\n                      battles\n"));
    EXPECT_THAT(help.out, HasSubstr("  --version           print the version and exit\n"));
    // Help wins over arguments that would be missing.
    EXPECT_EQ(parse({"-h"}).status, 0);

    const Parsed version = parse({"content", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tool (Game) 1.2.3\n");
    EXPECT_EQ(version.err, "");
}

TEST(CommandLine, BadUsageIsNamedOnStandardErrorWithStatusTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Where the option is at fault, "a" and "b" fill both positional arguments, so a missing
    // argument cannot be the cause. "-3" is taken as the value of --seed and then refused, 0 and
    // 101 lie just outside 1 to 100, and 99999999999999999999 does not fit in 64 bits, whose
    // largest value is 18446744073709551615.
    const Case cases[] = {
        {{"--bogus", "a", "b"}, "tool: unknown option --bogus (see tool --help)\n"},
        {{"-x", "a", "b"}, "tool: unknown option -x"},
        {{"a", "b", "--seed"}, "tool: --seed needs a value (N)"},
        {{"a", "b", "--seed", "12x"}, "tool: --seed: bad value \"12x\" (a whole number)"},
        {{"a", "b", "--seed", "-3"}, "tool: --seed: bad value \"-3\""},
        {{"a", "b", "--seed="}, "tool: --seed: bad value \"\""},
        {{"a", "b", "--count", "0"}, "(a whole number from 1 to 100)"},
        {{"a", "b", "--count", "101"}, "--count: bad value \"101\""},
        {{"a", "b", "--seed", "99999999999999999999"}, "--seed: bad value"},
        {{"a", "b", "--quiet=yes"}, "tool: --quiet takes no value"},
        {{"a"}, "tool: missing SCRIPT"},
        {{}, "tool: missing CONTENT_DIR"},
        {{"a", "b", "c"}, "tool: unexpected argument c"},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.status, engine::CommandLine::BAD_USAGE) << c.message;
        // Only a part of the message has to match, so a case may leave out its end or its start.
        EXPECT_THAT(p.err, HasSubstr(c.message));
        EXPECT_EQ(p.out, "") << c.message;
    }
}

TEST(CommandLine, MissingFilesAndFoldersAreBadUsage) {
    engine::CommandLine cl("tool", {"tool"}, "tool 1");
    const std::filesystem::path here = test_support::FIXTURES_DIR;
    testing::internal::CaptureStderr();
    // A folder that exists gives a false result and no message, so the caller can go on.
    EXPECT_FALSE(cl.require_folder(here, "content folder"));
    EXPECT_EQ(cl.require_folder(here / "nowhere", "content folder"), engine::CommandLine::BAD_USAGE);
    // The path exists but is a folder, which gets a message of its own, "is not a file".
    EXPECT_EQ(cl.require_file(here, "squads file"), engine::CommandLine::BAD_USAGE);
    EXPECT_EQ(cl.require_file(here / "nowhere.json", "squads file"), engine::CommandLine::BAD_USAGE);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("tool: content folder " + (here / "nowhere").string() + " does not exist"));
    EXPECT_THAT(err, HasSubstr("tool: squads file " + here.string() + " is not a file"));
    EXPECT_THAT(err, HasSubstr("nowhere.json does not exist"));
}

}  // namespace
