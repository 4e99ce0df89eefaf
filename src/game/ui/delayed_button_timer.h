#pragma once
// The rule of a button that becomes usable only after it has been on screen
// for `delay` seconds: the time counts only while it is shown, is never
// reset, and fills a bar on the way.

namespace game {

class DelayedButtonTimer {
public:
    static constexpr double DEFAULT_DELAY = 1.0;

    explicit DelayedButtonTimer(double delay = DEFAULT_DELAY) : _delay(delay) {}

    // One frame of `seconds`; nothing counts while the button is not on screen.
    void advance(double seconds, bool on_screen);

    double delay() const { return _delay; }
    double elapsed() const { return _elapsed; }
    // The bar: elapsed / delay in percent, 0..100.
    double progress() const;
    bool is_ready() const { return _elapsed >= _delay; }

private:
    double _delay;
    double _elapsed = 0.0;
};

}  // namespace game
