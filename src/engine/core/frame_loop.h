#pragma once
// Drives a SceneTree from a Clock: each tick steps the tree by the time since
// the previous tick. The window's main loop calls tick() once per frame (after
// polling input, before drawing); tests use a manual clock and run_frames().

#include <cstdint>
#include <functional>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"

namespace engine {

class FrameLoop {
public:
    FrameLoop(SceneTree& tree, Clock& clock);

    // The longest frame time passed on, so that a stall (a breakpoint, a dragged
    // window) does not make animations jump. Default a quarter of a second.
    void set_max_delta(double seconds);
    double max_delta() const { return _max_delta; }

    // Steps the tree by the time since the previous tick (or since the loop was made); returns that time.
    double tick();
    // Manual clock only: `frames` times, advances the clock by `frame_seconds` and ticks.
    void run_frames(int frames, double frame_seconds = DEFAULT_FRAME);
    // Manual clock only: runs frames until `done` holds (checked after each) or `max_seconds`
    // have passed; true when done.
    bool run_until(const std::function<bool()>& done, double max_seconds, double frame_seconds = DEFAULT_FRAME);

    static constexpr double DEFAULT_FRAME = 1.0 / 60.0;

private:
    SceneTree& _tree;
    Clock& _clock;
    double _last;
    double _max_delta = 0.25;
};

}  // namespace engine
