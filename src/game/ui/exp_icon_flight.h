#pragma once
// The flight of one experience orb onto the player's portrait: it waits,
// slips a little aside, flies to the portrait's centre and shrinks away as it
// arrives, where the player's panel shows the experience it carries. The end
// screen sends one per trophy; a finished tutorial sends one from the pointer.

#include "engine/core/vector2.h"

namespace game {

// Who receives the orbs: the player's panel of the heads-up display.
class ExpIconTarget {
public:
    virtual ~ExpIconTarget() = default;
    // The centre of the player's portrait, in screen units.
    virtual engine::Vector2 portrait_center() const = 0;
    // Raises the experience the panel shows (it animates the bar itself).
    virtual void add_displayed_exp(int amount) = 0;
};

class ExpIconFlight {
public:
    struct Timing {
        double delay;           // before the slip aside
        double nudge_seconds;   // the slip aside
        double flight_seconds;  // onto the portrait
        double shrink_start;    // into the flight
        double shrink_seconds;
    };
    // An orb of the end screen, started `delay` seconds after the first.
    static constexpr Timing end_screen(double delay) { return {delay, 0.3, 0.8, 0.6, 0.2}; }
    static constexpr Timing TUTORIAL{0.4, 0.3, 1.0, 0.8, 0.2};
    static constexpr engine::Vector2 NUDGE{-10, 10};

    ExpIconFlight(int amount, engine::Vector2 start, engine::Vector2 target, Timing timing);

    // Moves the orb on; true exactly once, on the step that brings it onto the portrait.
    bool advance(double seconds);

    int amount() const { return _amount; }
    engine::Vector2 position() const;
    double scale() const;
    bool landed() const { return _landed; }
    double duration() const;

private:
    int _amount;
    engine::Vector2 _start;
    engine::Vector2 _target;
    Timing _timing;
    double _time = 0;
    bool _landed = false;
};

}  // namespace game
