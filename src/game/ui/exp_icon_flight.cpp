/*
 * Moves and shrinks an icon over time: it waits, slides aside by NUDGE, then flies to the target.
 * Position and scale are derived from the time that advance adds up.
 */
#include "game/ui/exp_icon_flight.h"

#include <algorithm>

namespace game {

ExpIconFlight::ExpIconFlight(int amount, engine::Vector2 start, engine::Vector2 target, Timing timing)
    : _amount(amount), _start(start), _target(target), _timing(timing) {}

double ExpIconFlight::duration() const {
    return _timing.delay + _timing.nudge_seconds + _timing.flight_seconds;
}

bool ExpIconFlight::advance(double seconds) {
    // Returns true once, on the frame of landing; later calls change nothing.
    if (_landed) return false;
    _time += seconds;
    if (_time < duration()) return false;
    _landed = true;
    return true;
}

engine::Vector2 ExpIconFlight::position() const {
    const engine::Vector2 aside = _start + NUDGE;
    const double nudged = _time - _timing.delay;
    if (nudged <= 0) return _start;
    // With a nudge of zero seconds this branch is never taken, so nothing divides by zero.
    if (nudged < _timing.nudge_seconds) return _start + NUDGE * (nudged / _timing.nudge_seconds);
    const double flown = std::min(1.0, (nudged - _timing.nudge_seconds) / _timing.flight_seconds);
    return aside + (_target - aside) * flown;
}

double ExpIconFlight::scale() const {
    const double flown = _time - _timing.delay - _timing.nudge_seconds - _timing.shrink_start;
    if (flown <= 0) return 1.0;
    // With shrink_seconds 0.5, the scale is 0.5 after 0.25 seconds.
    return std::max(0.0, 1.0 - flown / _timing.shrink_seconds);
}

}  // namespace game
