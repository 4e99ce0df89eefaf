// A command line as every program reads it, one argument a line: it is refused with
// status 2, ends at --help or --version with 0, or leaves values inside their ranges.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/command_line.h"
#include "support/fuzz_support.h"

namespace {
// Receives what the parser prints, and is opened once, before the first input runs.
std::FILE* sink = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sink = std::fopen("/dev/null", "w");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::as_text(data, size));
    std::vector<std::string> args{"tool"};
    size_t start = 0;
    // Empty lines stay as empty arguments: "a\n\nb" gives tool, a, an empty one and b. The text
    // after the last newline is added below even when empty, so empty input still gives one
    // argument after the name.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        args.push_back(text.substr(start, end - start));
    args.push_back(text.substr(start));
    std::vector<const char*> argv;
    // The pointers lead into the strings of args, which must not change from here on.
    for (const auto& a : args) argv.push_back(a.c_str());

    bool quiet = false;
    std::optional<uint64_t> seed;
    // Starts inside 1 to 100, so the range check at the end also holds when --count is not given.
    uint64_t count = 1;
    std::string deck;
    std::vector<std::string> files;
    engine::CommandLine cl("tool", {"tool [options] IN OUT..."}, "tool 1");
    cl.set_streams(sink, sink);
    cl.flag("--quiet", "quiet", quiet);
    cl.number("--seed", "N", "seed", seed);
    cl.number("--count", "N", "count", count, 1, 100);
    cl.text("--deck", "TITLE", "deck", deck);
    cl.positional({"IN", "OUT..."}, files, 1);
    const auto status = cl.parse(static_cast<int>(argv.size()), argv.data());
    // A status means that parsing ended the program, so the values are not checked.
    if (status) {
        if (*status != 0 && *status != engine::CommandLine::BAD_USAGE) __builtin_trap();
        return 0;
    }
    if (files.empty() || count < 1 || count > 100) __builtin_trap();
    return 0;
}
