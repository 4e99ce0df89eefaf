/*
 * Reads the wall clock through the virtual now(), so that unix_seconds() follows a subclass's
 * time, while file_stamp() formats the time it is given.
 */
#include "engine/platform/system_clock.h"

#include <fmt/format.h>

#include <ctime>

namespace engine {

SystemClock::TimePoint SystemClock::now() const {
    return std::chrono::system_clock::now();
}

int64_t SystemClock::unix_seconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
}

std::string SystemClock::file_stamp(TimePoint time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0: 70 and 0 give "197001".
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                       utc.tm_min, utc.tm_sec);
}

}  // namespace engine
