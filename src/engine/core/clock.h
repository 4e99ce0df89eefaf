#pragma once
// The time source of the frame loop: the steady system clock in the game, or a
// manual clock that tests advance by hand, so an animated sequence of seconds
// runs in microseconds.

#include <chrono>

namespace engine {

class Clock {
public:
    enum class Source { STEADY, MANUAL };

    static Clock steady() { return Clock(Source::STEADY); }
    static Clock manual() { return Clock(Source::MANUAL); }
    explicit Clock(Source source);

    // Seconds since the clock was made.
    double now() const;
    // Moves a manual clock forward.
    void advance(double seconds);
    bool is_manual() const { return _source == Source::MANUAL; }

private:
    Source _source;
    std::chrono::steady_clock::time_point _origin;
    double _manual_now = 0.0;
};

}  // namespace engine
