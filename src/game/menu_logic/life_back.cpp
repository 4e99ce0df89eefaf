/*
 * Pauses on construction and sends both Back and destruction through one close, which unpauses
 * before it runs the done callback.
 */
#include "game/menu_logic/life_back.h"

namespace game {

LifeBack::LifeBack(std::function<void(bool)> set_paused, std::function<void()> done)
    : _set_paused(std::move(set_paused)), _done(std::move(done)) {
    if (_set_paused) _set_paused(true);
}

LifeBack::~LifeBack() {
    _close();
}

bool LifeBack::_close() {
    // Marked closed before the callbacks, so a repeated call does nothing.
    if (!_open) return false;
    _open = false;
    if (_set_paused) _set_paused(false);
    if (_done) _done();
    return true;
}

void LifeBack::back() {
    if (_close()) closed.emit();
}

}  // namespace game
