/*
 * Counts seconds as a double, read from the steady clock since construction or from a counter that
 * advance() moves.
 */
#include "engine/core/clock.h"

#include "engine/core/assert.h"

namespace engine {

Clock::Clock(Source source) : _source(source), _origin(std::chrono::steady_clock::now()) {}

double Clock::now() const {
    if (_source == Source::MANUAL) return _manual_now;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _origin).count();
}

void Clock::advance(double seconds) {
    ENGINE_ASSERT(_source == Source::MANUAL, "only a manual clock is advanced by hand");
    ENGINE_ASSERT(seconds >= 0.0, "time does not run backwards");
    // With the assertions compiled out, a negative or NaN step still leaves the time alone.
    if (seconds > 0.0) _manual_now += seconds;
}

}  // namespace engine
