/*
 * Turns a frame rate into waits against a running schedule: the call compares the time with the
 * stored start of the next frame, then moves that start on by one period.
 */
#include "engine/media/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

std::optional<FramePacer> FramePacer::with_cap(int fps) {
    if (std::find(std::begin(CAPS), std::end(CAPS), fps) == std::end(CAPS)) return std::nullopt;
    return FramePacer(fps);
}

FramePacer::Clock::duration FramePacer::wait_after_frame(Clock::time_point now) {
    if (_fps == 0) return Clock::duration::zero();
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _fps));
    // The first call has no schedule yet, so it waits one whole period, about 16.7 ms at 60.
    if (!_next) _next = now + period;
    if (now >= *_next) {
        // Late: start a new schedule from here instead of bursting to catch up.
        _next = now + period;
        return Clock::duration::zero();
    }
    auto wait = *_next - now;
    *_next += period;
    return wait;
}

void FramePacer::pace() {
    auto wait = wait_after_frame(Clock::now());
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace engine
