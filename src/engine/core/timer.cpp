/*
 * A node that counts down in process() and emits timeout when the wait ends, once or periodically,
 * until start_timer() reloads it.
 */
#include "engine/core/timer.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/scene_tree.h"

namespace engine {

Timer::Timer(double wait_time, bool one_shot) : Node("Timer"), _wait_time(wait_time), _one_shot(one_shot) {
    ENGINE_ASSERT(wait_time > 0.0, "a timer needs a positive wait time");
}

void Timer::set_wait_time(double seconds) {
    ENGINE_ASSERT(seconds > 0.0, "a timer needs a positive wait time");
    _wait_time = seconds;
}

void Timer::start_timer(double seconds) {
    if (seconds > 0.0) _wait_time = seconds;
    _time_left = _wait_time;
    _stopped = false;
}

void Timer::on_ready() {
    if (_autostart) start_timer();
}

void Timer::process(double delta) {
    if (_stopped) return;
    _time_left -= _ignore_time_scale ? tree()->unscaled_delta() : delta;
    if (_time_left > 1e-9) return;
    // With a wait of 1.0, ending at -0.25 leaves 0.75 for the next period.
    if (_one_shot) {
        _stopped = true;
    } else {
        // A long frame fires once; the surplus carries into the next period.
        _time_left = std::max(_time_left + _wait_time, 1e-9);
    }
    // Emitted last, with the state settled, so a slot may restart the timer without being
    // overwritten here.
    timeout.emit();
}

}  // namespace engine
