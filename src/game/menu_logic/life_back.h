#pragma once
// The round-three pop-up that gives a lost life back. The game is paused from
// its opening until Back; the shop books the life when it closes.

#include <functional>
#include <string>

#include "engine/core/signal.h"

namespace game {

class LifeBack {
public:
    // Pauses through `set_paused` (may be empty); `done` runs once, on Back or when it goes.
    LifeBack(std::function<void(bool)> set_paused, std::function<void()> done);
    ~LifeBack();
    LifeBack(const LifeBack&) = delete;
    LifeBack& operator=(const LifeBack&) = delete;

    // "+ 1".
    std::string label() const { return "+ 1"; }
    void back();
    bool is_open() const { return _open; }
    engine::Signal<> closed;

private:
    bool _close();

    std::function<void(bool)> _set_paused;
    std::function<void()> _done;
    bool _open = true;
};

}  // namespace game
