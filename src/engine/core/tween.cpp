/*
 * Spends each frame's scaled time on the current step and carries what is left into the following
 * steps and loops, so one step() call may end several of them. Tweeners and signal slots run
 * outside code that may kill the tween, which is why `_killed` is tested again after those calls.
 */
#include "engine/core/tween.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {

Tween& Tween::set_loops(int loops) {
    ENGINE_ASSERT(loops >= 0, "a tween cannot loop a negative number of times");
    _loops = std::max(0, loops);
    return *this;
}

Tween& Tween::set_speed_scale(double scale) {
    ENGINE_ASSERT(scale >= 0.0, "a tween cannot run backwards");
    _speed_scale = std::max(0.0, scale);
    return *this;
}

Tween& Tween::bind_node(Node* node) {
    _bound = Handle<Node>(node);
    // Remembers that a node was given, so step() can tell a tween whose node was freed, which it
    // kills, from one that was never bound.
    _is_bound = node != nullptr;
    return *this;
}

Node::PauseMode Tween::resolved_pause_mode() const {
    if (_pause_mode != Node::PauseMode::INHERIT) return _pause_mode;
    if (Node* n = _bound.get()) return n->resolved_pause_mode();
    return Node::PauseMode::PAUSABLE;
}

void Tween::kill() {
    if (_killed) return;
    _killed = true;
    // Whoever waits for the end would wait forever: cancel them.
    finished.disconnect_all();
    step_finished.disconnect_all();
    loop_finished.disconnect_all();
}

void Tween::_start_step(size_t index) {
    for (size_t i = 0; i < _steps[index].size(); ++i) _steps[index][i]->start();
}

void Tween::_finish() {
    _done = true;
    finished.emit();
}

bool Tween::step(double delta) {
    if (!is_valid()) return false;
    if (_is_bound && !_bound) {
        kill();
        return false;
    }
    if (!_playing) return true;
    if (_steps.empty()) {
        _finish();
        return false;
    }
    if (!_started) {
        _started = true;
        _current = 0;
        _start_step(0);
    }
    // With a speed scale of 2, a delta of 0.1 gives 0.2 seconds to spend; a negative delta counts
    // as 0.
    double left = std::max(0.0, delta) * _speed_scale;
    _elapsed += left;
    while (true) {
        // Tweeners may add to the tween or kill it, so index afresh after each call.
        bool running = false;
        double rest = left;
        for (size_t i = 0; i < _steps[_current].size(); ++i) {
            Tweener& tweener = *_steps[_current][i];
            if (tweener.finished()) continue;
            double d = left;
            if (tweener.step(d)) {
                running = true;
            } else {
                // The longest tweener leaves the least time over. With 0.5 to spend, tweeners
                // leaving 0.3 and 0.1 make rest 0.1, so the step used 0.4.
                rest = std::min(rest, d);
            }
            if (_killed) return false;
        }
        if (running) {
            _loop_time += left;
            return true;
        }
        _loop_time += left - rest;
        left = rest;
        const int ended = static_cast<int>(_current);
        ++_current;
        step_finished.emit(ended);
        if (_killed) return false;
        if (_current < _steps.size()) {
            _start_step(_current);
            continue;
        }
        ++_loops_done;
        if (_loops != 0 && _loops_done >= _loops) {
            _finish();
            return false;
        }
        // Without this stop, a loop that uses up no time would leave `left` unchanged and keep
        // this while loop turning forever.
        if (_loops == 0 && _loop_time <= 0.0) {
            log::warning("tween", "an endless tween loop takes no time; stopping it");
            _finish();
            return false;
        }
        loop_finished.emit(_loops_done);
        if (_killed) return false;
        _current = 0;
        _loop_time = 0.0;
        _start_step(0);
    }
}

}  // namespace engine
