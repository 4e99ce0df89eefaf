#pragma once
// Logging by domain ("content", "save", "net", ...) with levels and a sink
// that tests can replace. Never log a password, token, key or save contents.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { TRACE = 0, DEBUG = 1, INFO = 2, WARNING = 3, ERROR = 4, NONE = 5 };

struct Record {
    Level level;
    std::string domain;
    std::string message;
};

using Sink = std::function<void(const Record&)>;

// Minimum level for a domain; domains without their own level use the default.
void set_level(std::string_view domain, Level level);
void set_default_level(Level level);
Level default_level();
Level level_for(std::string_view domain);
// Parses "info", "debug", ... or "domain=level,domain=level"; false on bad text.
bool configure(std::string_view text);
std::string_view level_name(Level level);

// Replaces the sink (nullptr restores the standard error sink); returns the previous one.
Sink set_sink(Sink sink);

void write(Level level, std::string_view domain, std::string_view message);

template <typename... Args>
void trace(std::string_view domain, fmt::format_string<Args...> f, Args&&... args) {
    if (level_for(domain) <= Level::TRACE) write(Level::TRACE, domain, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void debug(std::string_view domain, fmt::format_string<Args...> f, Args&&... args) {
    if (level_for(domain) <= Level::DEBUG) write(Level::DEBUG, domain, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void info(std::string_view domain, fmt::format_string<Args...> f, Args&&... args) {
    if (level_for(domain) <= Level::INFO) write(Level::INFO, domain, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void warning(std::string_view domain, fmt::format_string<Args...> f, Args&&... args) {
    if (level_for(domain) <= Level::WARNING) write(Level::WARNING, domain, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void error(std::string_view domain, fmt::format_string<Args...> f, Args&&... args) {
    if (level_for(domain) <= Level::ERROR) write(Level::ERROR, domain, fmt::format(f, std::forward<Args>(args)...));
}

// Captures every record written while it lives (all levels), for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Record>& records() const { return _records; }
    bool contains(std::string_view text) const;
    size_t count(Level level) const;
    void clear() { _records.clear(); }

private:
    std::vector<Record> _records;
    Sink _previous;
    Level _previous_default;
};

}  // namespace engine::log
