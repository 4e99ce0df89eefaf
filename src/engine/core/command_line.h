#pragma once
// One command-line behaviour for the game and every tool: --help prints the usage on
// standard output (exit 0), --version prints the program and version (exit 0), and a bad or
// incomplete option is named on standard error with exit status 2, as is a missing file.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CommandLine {
public:
    static constexpr int BAD_USAGE = 2;

    // The program's name, its usage lines (without "usage: ") and the text of --version.
    CommandLine(std::string program, std::vector<std::string> usage, std::string version);

    // A switch that takes no value.
    void flag(std::string name, std::string help, bool& out);
    // An option with a value; set returns false for a value it refuses, and expected names
    // what it wants ("a whole number", "1 to 100").
    void value(std::string name, std::string metavar, std::string help, std::function<bool(std::string_view)> set,
               std::string expected = {});
    void text(std::string name, std::string metavar, std::string help, std::string& out);
    // A whole number from min to max.
    void number(std::string name, std::string metavar, std::string help, uint64_t& out, uint64_t min = 0,
                uint64_t max = UINT64_MAX);
    void number(std::string name, std::string metavar, std::string help, std::optional<uint64_t>& out, uint64_t min = 0,
                uint64_t max = UINT64_MAX);
    // The arguments that are not options, in order, named for the messages; fewer than min is
    // bad usage, and so is more than there are names unless the last name ends in "...".
    void positional(std::vector<std::string> names, std::vector<std::string>& out, size_t min);
    // Free text between the usage and the option list in --help.
    void describe(std::string text) { _description = std::move(text); }
    // Where --help and --version go, and where problems go (standard output and error by default).
    void set_streams(std::FILE* out, std::FILE* err) {
        _out = out;
        _err = err;
    }

    // Parses the arguments. An exit status when the program should stop at once (0 after
    // --help or --version, BAD_USAGE with a message on standard error), otherwise nothing.
    std::optional<int> parse(int argc, const char* const* argv);
    std::optional<int> parse(int argc, char** argv) { return parse(argc, const_cast<const char* const*>(argv)); }

    // A problem found after parsing: "program: problem" and the --help hint on standard error;
    // returns BAD_USAGE.
    int fail(std::string_view problem) const;
    // Checks that a file or folder given on the command line is there; the exit status and
    // message of a missing one when it is not.
    std::optional<int> require_file(const std::filesystem::path& path, std::string_view what) const;
    std::optional<int> require_folder(const std::filesystem::path& path, std::string_view what) const;

    // The full --help text.
    std::string help_text() const;
    const std::string& program() const { return _program; }

private:
    struct Option {
        std::string name;
        std::string metavar;  // empty for a switch
        std::string help;
        std::function<bool(std::string_view)> set;
        std::string expected;
    };
    const Option* find(std::string_view name) const;
    void whole_number(std::string name, std::string metavar, std::string help, uint64_t min, uint64_t max,
                      std::function<void(uint64_t)> set);

    std::FILE* _out = stdout;
    std::FILE* _err = stderr;
    std::string _program;
    std::vector<std::string> _usage;
    std::string _version;
    std::string _description;
    std::vector<Option> _options;
    std::vector<std::string> _positional_names;
    std::vector<std::string>* _positional = nullptr;
    size_t _positional_min = 0;
};

}  // namespace engine
