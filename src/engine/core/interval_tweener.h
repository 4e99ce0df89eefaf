/*
 * Spends time without changing a value, then passes on what it did not use.
 */
#pragma once
// A pause inside a tween's sequence.

#include <algorithm>

#include "engine/core/tweener.h"

namespace engine {

class IntervalTweener : public Tweener {
public:
    explicit IntervalTweener(double seconds) : _duration(std::max(0.0, seconds)) {}

    bool step(double& delta) override {
        _elapsed += delta;
        if (_elapsed < _duration - EPSILON) {
            delta = 0.0;
            return true;
        }
        // With 0.5 seconds to wait and 0.6 elapsed, about 0.1 stays in delta.
        delta = std::max(0.0, _elapsed - _duration);
        _finished = true;
        return false;
    }

private:
    double _duration;
};

}  // namespace engine
