#pragma once
// Animates one value from its current value (read when the step begins, after
// the delay) or a given start, to a final value, along an easing curve.

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/easing.h"
#include "engine/core/interpolate.h"
#include "engine/core/tweener.h"

namespace engine {

template <typename T>
class PropertyTweener : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTweener(Getter get, Setter set, T final, double duration, Easing::Transition transition, Easing::Mode mode)
        : _get(std::move(get)),
          _set(std::move(set)),
          _final(std::move(final)),
          _duration(std::max(0.0, duration)),
          _transition(transition),
          _mode(mode) {}

    // Starts from this value instead of the current one.
    PropertyTweener& from(T value) {
        _from = std::move(value);
        _has_from = true;
        return *this;
    }
    // The final value is an offset from the start value.
    PropertyTweener& as_relative() {
        _relative = true;
        return *this;
    }
    PropertyTweener& set_delay(double seconds) {
        _delay = std::max(0.0, seconds);
        return *this;
    }
    PropertyTweener& set_transition(Easing::Transition transition) {
        _transition = transition;
        return *this;
    }
    PropertyTweener& set_ease(Easing::Mode mode) {
        _mode = mode;
        return *this;
    }

    void start() override {
        Tweener::start();
        _began = false;
    }

    bool step(double& delta) override {
        _elapsed += delta;
        if (_elapsed < _delay - EPSILON) {
            delta = 0.0;
            return true;
        }
        if (!_began) {
            _began = true;
            _start = _has_from || !_get ? _from : _get();
            _target = _relative ? _start + _final : _final;
        }
        const double t = _elapsed - _delay;
        if (t >= _duration - EPSILON) {
            _set(_target);
            delta = std::max(0.0, t - _duration);
            _finished = true;
            return false;
        }
        _set(interpolate(_start, _target, Easing::apply(_transition, _mode, t / _duration)));
        delta = 0.0;
        return true;
    }

private:
    Getter _get;
    Setter _set;
    T _final;
    T _from{};
    T _start{};
    T _target{};
    double _duration;
    Easing::Transition _transition;
    Easing::Mode _mode;
    bool _has_from = false;
    bool _relative = false;
    bool _began = false;
};

}  // namespace engine
