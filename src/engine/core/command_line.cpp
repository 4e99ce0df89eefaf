/*
 * Turns argv into typed variables. Registration stores a setter for each option, usually one
 * holding a reference to the caller's variable, so those variables must outlive the call to
 * parse(). parse() walks the arguments once and runs each option's setter as it meets it;
 * positional arguments are gathered and handed over only after their number has been checked. An
 * empty result means carry on, while a number is an exit code, and the file and folder checks
 * answer in the same way.
 */
#include "engine/core/command_line.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace engine {

namespace {

constexpr size_t HELP_COLUMN = 22;

std::optional<uint64_t> parse_whole(std::string_view text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no sign for an unsigned value. It stops at the first
    // character that is not a digit, so comparing with the end refuses "12x"; a number past 64
    // bits comes back as an error.
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string range_text(uint64_t min, uint64_t max) {
    // The largest 64-bit value stands for no upper limit and is not spelled out: 1 to 10 gives "a
    // whole number from 1 to 10", 1 to that maximum just "a whole number from 1".
    if (max == UINT64_MAX) return min == 0 ? "a whole number" : "a whole number from " + std::to_string(min);
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

CommandLine::CommandLine(std::string program, std::vector<std::string> usage, std::string version)
    : _program(std::move(program)), _usage(std::move(usage)), _version(std::move(version)) {}

void CommandLine::flag(std::string name, std::string help, bool& out) {
    // The empty metavar marks an option without a value, and parse() goes by it. The variable is
    // only ever set to true, so the caller's default stays when the flag is absent.
    _options.push_back({std::move(name), {}, std::move(help), [&out](std::string_view) {
                            out = true;
                            return true;
                        }});
}

void CommandLine::value(std::string name, std::string metavar, std::string help,
                        std::function<bool(std::string_view)> set, std::string expected) {
    _options.push_back({std::move(name), std::move(metavar), std::move(help), std::move(set), std::move(expected)});
}

void CommandLine::text(std::string name, std::string metavar, std::string help, std::string& out) {
    value(std::move(name), std::move(metavar), std::move(help), [&out](std::string_view v) {
        out = std::string(v);
        return true;
    });
}

void CommandLine::number(std::string name, std::string metavar, std::string help, uint64_t& out, uint64_t min,
                         uint64_t max) {
    whole_number(std::move(name), std::move(metavar), std::move(help), min, max, [&out](uint64_t v) { out = v; });
}

// An option left out keeps the optional as it was, so starting with an empty one lets the caller
// tell "not given" from zero.
void CommandLine::number(std::string name, std::string metavar, std::string help, std::optional<uint64_t>& out,
                         uint64_t min, uint64_t max) {
    whole_number(std::move(name), std::move(metavar), std::move(help), min, max, [&out](uint64_t v) { out = v; });
}

// Both bounds are inclusive; a value outside them leaves the variable untouched, and the error
// shows the range.
void CommandLine::whole_number(std::string name, std::string metavar, std::string help, uint64_t min, uint64_t max,
                               std::function<void(uint64_t)> set) {
    value(
        std::move(name), std::move(metavar), std::move(help),
        [set = std::move(set), min, max](std::string_view v) {
            const auto parsed = parse_whole(v);
            if (!parsed || *parsed < min || *parsed > max) return false;
            set(*parsed);
            return true;
        },
        range_text(min, max));
}

void CommandLine::positional(std::vector<std::string> names, std::vector<std::string>& out, size_t min) {
    _positional_names = std::move(names);
    _positional = &out;
    _positional_min = min;
}

const CommandLine::Option* CommandLine::find(std::string_view name) const {
    for (const Option& option : _options)
        if (option.name == name) return &option;
    return nullptr;
}

std::string CommandLine::help_text() const {
    std::string out;
    for (size_t i = 0; i < _usage.size(); ++i) out += (i == 0 ? "usage: " : "       ") + _usage[i] + "\n";
    if (!_description.empty()) out += "\n" + _description + (_description.back() == '\n' ? "" : "\n");
    out += "\nOptions:\n";
    const auto line = [&out](const std::string& left, const std::string& help) {
        std::string entry = "  " + left;
        // The test leaves at least two spaces before the help: "  --help" has 8 characters and
        // gets 14 spaces, while an entry of 21 or more moves its help to a new line.
        entry += entry.size() + 1 < HELP_COLUMN ? std::string(HELP_COLUMN - entry.size(), ' ')
                                                : "\n" + std::string(HELP_COLUMN, ' ');
        // Continuation lines of the help line up under its first.
        for (char c : help) {
            entry += c;
            if (c == '\n') entry += std::string(HELP_COLUMN, ' ');
        }
        out += entry + "\n";
    };
    for (const Option& option : _options)
        line(option.metavar.empty() ? option.name : option.name + " " + option.metavar, option.help);
    line("--help", "show this text and exit");
    line("--version", "print the version and exit");
    return out;
}

// Setters have already run for the options before a bad one, so a failure can leave some variables
// changed.
std::optional<int> CommandLine::parse(int argc, const char* const* argv) {
    bool options_end = false;
    std::vector<std::string> positionals;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" counts as a positional, and so does everything after "--"; a positional such
        // as "-5" needs that "--" in front.
        if (options_end || arg.size() < 2 || arg[0] != '-') {
            positionals.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            options_end = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(help_text().c_str(), _out);
            return 0;
        }
        if (arg == "--version") {
            std::fprintf(_out, "%s\n", _version.c_str());
            return 0;
        }
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const Option* option = find(name);
        if (option == nullptr) return fail("unknown option " + std::string(name));
        if (option->metavar.empty()) {
            if (equals != std::string_view::npos) return fail(std::string(name) + " takes no value");
            option->set({});
            continue;
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, so "--name --help" makes "--help"
            // the value. "--name=" gives an empty one.
            value = argv[++i];
        } else {
            return fail(std::string(name) + " needs a value (" + option->metavar + ")");
        }
        if (!option->set(value)) {
            std::string problem = std::string(name) + ": bad value \"" + std::string(value) + "\"";
            if (!option->expected.empty()) problem += " (" + option->expected + ")";
            return fail(problem);
        }
    }
    // A last name ending in "..." lifts the upper limit; with no names registered, the first
    // positional is refused.
    const bool open_ended = !_positional_names.empty() && _positional_names.back().ends_with("...");
    const size_t most = open_ended ? SIZE_MAX : _positional_names.size();
    if (positionals.size() > most) return fail("unexpected argument " + positionals[most]);
    if (positionals.size() < _positional_min) {
        // The index is held to the last name: with the single name "FILE...", a minimum of 2 and
        // one argument given, min(1, 0) names FILE again.
        const size_t missing = std::min(positionals.size(), _positional_names.size() - 1);
        std::string name = _positional_names[missing];
        if (name.ends_with("...")) name.resize(name.size() - 3);
        return fail("missing " + name);
    }
    if (_positional != nullptr) *_positional = std::move(positionals);
    return std::nullopt;
}

int CommandLine::fail(std::string_view problem) const {
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(_err, "%s: %.*s (see %s --help)\n", _program.c_str(), static_cast<int>(problem.size()), problem.data(),
                 _program.c_str());
    return BAD_USAGE;
}

std::optional<int> CommandLine::require_file(const std::filesystem::path& path, std::string_view what) const {
    std::error_code error;
    // The error_code overloads give false instead of throwing; exists() only picks the wording.
    if (std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const bool exists = std::filesystem::exists(path, error);
    return fail(std::string(what) + " " + path.string() + (exists ? " is not a file" : " does not exist"));
}

std::optional<int> CommandLine::require_folder(const std::filesystem::path& path, std::string_view what) const {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    const bool exists = std::filesystem::exists(path, error);
    return fail(std::string(what) + " " + path.string() + (exists ? " is not a folder" : " does not exist"));
}

}  // namespace engine
