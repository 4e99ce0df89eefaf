#pragma once
// `co_await tree.wait_seconds(s)` / `co_await node.wait_seconds(s)`: resumes
// the task in the first frame by which `s` seconds have passed (counted from
// the frame after the await). Made by SceneTree and Node; lives in the frame.

#include <cstdint>

#include "engine/core/waiter_list.h"

namespace engine {

class TimerAwaiter : public detail::Waiter {
public:
    // Which frames count: those while the tree runs, those while it is paused, or both.
    struct Counting {
        bool while_running = true;
        bool while_paused = false;
        bool ignore_time_scale = false;
    };

    TimerAwaiter(WaiterList* list, uint64_t now, double seconds, Counting counting)
        : Waiter(list, now), _remaining(seconds), _counting(counting) {}

    double remaining() const { return _remaining; }
    const Counting& counting() const { return _counting; }
    // Counts `seconds` off; true once the time is up.
    bool count(double seconds) {
        _remaining -= seconds;
        return _remaining <= 1e-9;
    }

private:
    double _remaining;
    Counting _counting;
};

}  // namespace engine
