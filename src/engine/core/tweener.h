#pragma once
// One step of a Tween: a property animation, an interval or a callback.

namespace engine {

class Tweener {
public:
    virtual ~Tweener() = default;

    // Called each time its step begins (again on every loop).
    virtual void start() {
        _elapsed = 0.0;
        _finished = false;
    }
    // Advances by `delta` seconds; true while it still runs. When it finishes,
    // `delta` becomes the part of the time it did not use, for the next step.
    virtual bool step(double& delta) = 0;
    bool finished() const { return _finished; }

protected:
    // Times closer than this count as reached, so sums of frame times land on their mark.
    static constexpr double EPSILON = 1e-9;

    double _elapsed = 0.0;
    double _delay = 0.0;
    bool _finished = false;
};

}  // namespace engine
