#pragma once
// Calls a function when its step is reached (after its own delay).

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/tweener.h"

namespace engine {

class CallbackTweener : public Tweener {
public:
    explicit CallbackTweener(std::function<void()> fn) : _fn(std::move(fn)) {}

    CallbackTweener& set_delay(double seconds) {
        _delay = std::max(0.0, seconds);
        return *this;
    }

    bool step(double& delta) override {
        _elapsed += delta;
        if (_elapsed < _delay - EPSILON) {
            delta = 0.0;
            return true;
        }
        delta = std::max(0.0, _elapsed - _delay);
        _finished = true;
        if (_fn) _fn();  // last: it may kill the tween
        return false;
    }

private:
    std::function<void()> _fn;
};

}  // namespace engine
