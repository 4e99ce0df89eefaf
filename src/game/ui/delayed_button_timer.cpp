#include "game/ui/delayed_button_timer.h"

#include <algorithm>

namespace game {

void DelayedButtonTimer::advance(double seconds, bool on_screen) {
    if (on_screen && seconds > 0) _elapsed += seconds;
}

double DelayedButtonTimer::progress() const {
    // A delay of nothing is full at once.
    if (_delay <= 0) return 100.0;
    return std::clamp(_elapsed / _delay * 100.0, 0.0, 100.0);
}

}  // namespace game
