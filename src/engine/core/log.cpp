/*
 * Stores log settings and delivers records. The levels, the default and the sink sit in one State,
 * used under its mutex. write does not check the level: the templates in the header ask level_for
 * first, so a direct call gets through whatever the settings. Capture swaps in its own sink and
 * lowers the default, and puts both back when it ends.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine::log {
namespace {

struct State {
    std::mutex mutex;
    Level default_level = Level::INFO;
    // std::less<> lets level_for look up a string_view without building a string.
    std::map<std::string, Level, std::less<>> levels;
    Sink sink;
};

State& state() {
    // Built on first use, so logging works even from the constructors of other static objects.
    static State s;
    return s;
}

// Matches the exact lower-case names; out keeps its value when nothing matches.
bool parse_level(std::string_view text, Level& out) {
    static const std::pair<std::string_view, Level> names[] = {
        {"trace", Level::TRACE},  {"debug", Level::DEBUG}, {"info", Level::INFO}, {"warning", Level::WARNING},
        {"warn", Level::WARNING}, {"error", Level::ERROR}, {"none", Level::NONE},
    };
    for (const auto& [name, level] : names) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

}  // namespace

void set_level(std::string_view domain, Level level) {
    std::lock_guard lock(state().mutex);
    state().levels[std::string(domain)] = level;
}

void set_default_level(Level level) {
    std::lock_guard lock(state().mutex);
    state().default_level = level;
}

Level default_level() {
    std::lock_guard lock(state().mutex);
    return state().default_level;
}

Level level_for(std::string_view domain) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.levels.find(domain);
    return it == s.levels.end() ? s.default_level : it->second;
}

// Collects everything before applying, so bad text changes no level. "info,net=debug" makes INFO
// the default and gives net DEBUG; when a name repeats, the last one wins.
bool configure(std::string_view text) {
    std::vector<std::pair<std::string, Level>> domains;
    Level fallback{};
    bool has_fallback = false;
    size_t start = 0;
    // The <= lets an empty last part through to parse_level, which rejects it, so "info," and
    // empty text both fail.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view part =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        size_t eq = part.find('=');
        Level level{};
        if (eq == std::string_view::npos) {
            if (!parse_level(part, level)) return false;
            fallback = level;
            has_fallback = true;
        } else {
            if (eq == 0 || !parse_level(part.substr(eq + 1), level)) return false;
            domains.emplace_back(std::string(part.substr(0, eq)), level);
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (has_fallback) set_default_level(fallback);
    for (auto& [domain, level] : domains) set_level(domain, level);
    return true;
}

std::string_view level_name(Level level) {
    switch (level) {
        case Level::TRACE: return "trace";
        case Level::DEBUG: return "debug";
        case Level::INFO: return "info";
        case Level::WARNING: return "warning";
        case Level::ERROR: return "error";
        case Level::NONE: return "none";
    }
    return "?";
}

Sink set_sink(Sink sink) {
    std::lock_guard lock(state().mutex);
    Sink previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

void write(Level level, std::string_view domain, std::string_view message) {
    auto& s = state();
    Sink sink;
    {
        std::lock_guard lock(s.mutex);
        // Copied so that the sink runs without the lock; it may then log or call set_sink without
        // deadlocking on the mutex.
        sink = s.sink;
    }
    if (sink) {
        sink(Record{level, std::string(domain), std::string(message)});
        return;
    }
    // The lengths are passed because a string_view need not end in a null byte.
    std::fprintf(stderr, "[%.*s] %.*s: %.*s\n", static_cast<int>(level_name(level).size()), level_name(level).data(),
                 static_cast<int>(domain.size()), domain.data(), static_cast<int>(message.size()), message.data());
}

Capture::Capture() : _previous_default(default_level()) {
    _previous = set_sink([this](const Record& r) { _records.push_back(r); });
    set_default_level(Level::TRACE);
}

// Nested captures must end in reverse order, since the sink put back may belong to an outer
// capture and point to it.
Capture::~Capture() {
    set_sink(std::move(_previous));
    set_default_level(_previous_default);
}

bool Capture::contains(std::string_view text) const {
    for (const auto& r : _records) {
        if (r.message.find(text) != std::string::npos) return true;
    }
    return false;
}

size_t Capture::count(Level level) const {
    size_t n = 0;
    for (const auto& r : _records) n += r.level == level ? 1 : 0;
    return n;
}

}  // namespace engine::log
