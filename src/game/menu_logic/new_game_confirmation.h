#pragma once
// Asks before Play throws a saved run away; a ranked run shows what leaving it costs.

#include <string>

#include "engine/core/signal.h"

namespace game {

class GameState;

class NewGameConfirmation {
public:
    // `saved` is the saved run that would be lost (may be null).
    explicit NewGameConfirmation(const GameState* saved);

    // "-5 {MMR}" for a ranked run, in tooltip mark-up; empty otherwise.
    const std::string& rating_markup() const { return _rating; }
    bool is_open() const { return _open; }

    // Closes and announces yes_pressed, once.
    void yes();
    void no();

    engine::Signal<> yes_pressed;
    engine::Signal<> closed;

private:
    std::string _rating;
    bool _open = true;
};

}  // namespace game
