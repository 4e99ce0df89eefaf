#pragma once
// A line that a client can make the server write at will (a refused seat, a
// dropped socket) is written at most once per interval, with a count of the
// ones left out, so that no client fills the log.

#include <cstdint>
#include <cstdio>
#include <string>

namespace server {

class QuietLog {
public:
    static constexpr int64_t INTERVAL_MS = 10'000;

    // Writes the line to stderr unless one went out less than an interval before `now_ms`.
    void say(int64_t now_ms, const std::string& line) {
        if (_said && now_ms - _last_ms < INTERVAL_MS) {
            ++_left_out;
            return;
        }
        if (_left_out > 0) {
            std::fprintf(stderr, "%s (and %lld more since the last)\n", line.c_str(),
                         static_cast<long long>(_left_out));
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        _said = true;
        _last_ms = now_ms;
        _left_out = 0;
    }

private:
    bool _said = false;
    int64_t _last_ms = 0;
    int64_t _left_out = 0;
};

}  // namespace server
