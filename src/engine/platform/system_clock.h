#pragma once
// Wall time, for file names and timestamps. Tests subclass it to fix the time.

#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

class SystemClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~SystemClock() = default;

    virtual TimePoint now() const;
    // Seconds since 1970-01-01 UTC.
    int64_t unix_seconds() const;

    // The time in UTC as "YYYYMMDD-HHMMSS": sorts by time and is safe in a file name.
    static std::string file_stamp(TimePoint time);
};

}  // namespace engine
