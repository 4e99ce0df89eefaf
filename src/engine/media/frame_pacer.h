#pragma once
// Caps the frame rate: says how long to wait before the next frame starts.

#include <chrono>
#include <optional>
#include <span>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The caps a player can choose; 0 means no cap.
    static constexpr int CAPS[] = {30, 60, 72, 90, 120, 144, 240, 0};

    // Empty for a cap that is not one of CAPS.
    static std::optional<FramePacer> with_cap(int fps);
    // Any positive rate, such as a display's refresh (1 for less).
    static FramePacer at_rate(int fps) { return FramePacer(fps > 0 ? fps : 1); }
    FramePacer() = default;

    int cap() const { return _fps; }
    // Called when a frame's work is done, at `now`; returns how long to sleep.
    // A frame that ran late does not make the following ones hurry.
    Clock::duration wait_after_frame(Clock::time_point now);
    // Sleeps for wait_after_frame(now()).
    void pace();

private:
    explicit FramePacer(int fps) : _fps(fps) {}
    int _fps = 0;
    std::optional<Clock::time_point> _next;
};

}  // namespace engine
