/*
 * Measures the time between ticks, limits it and steps the scene tree by it; the run methods
 * advance a manual clock before each tick.
 */
#include "engine/core/frame_loop.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace engine {

FrameLoop::FrameLoop(SceneTree& tree, Clock& clock) : _tree(tree), _clock(clock), _last(clock.now()) {}

void FrameLoop::set_max_delta(double seconds) {
    ENGINE_ASSERT(seconds > 0.0, "the longest frame must be positive");
    _max_delta = std::max(seconds, 1e-6);
}

double FrameLoop::tick() {
    const double now = _clock.now();
    // A clock that went back gives 0. Time above the limit is dropped, not caught up later: a 2
    // second stall steps 0.25 by default.
    const double delta = std::clamp(now - _last, 0.0, _max_delta);
    _last = now;
    _tree.step(delta);
    return delta;
}

void FrameLoop::run_frames(int frames, double frame_seconds) {
    ENGINE_ASSERT(_clock.is_manual(), "run_frames needs a manual clock");
    for (int i = 0; i < frames; ++i) {
        _clock.advance(frame_seconds);
        tick();
    }
}

bool FrameLoop::run_until(const std::function<bool()>& done, double max_seconds, double frame_seconds) {
    ENGINE_ASSERT(_clock.is_manual(), "run_until needs a manual clock");
    ENGINE_ASSERT(frame_seconds > 0.0, "frames must take time");
    const double end = _clock.now() + max_seconds;
    while (!done()) {
        // The small slack keeps rounding in the summed frame times from adding one more frame.
        if (_clock.now() >= end - 1e-9) return false;
        _clock.advance(frame_seconds);
        tick();
    }
    return true;
}

}  // namespace engine
