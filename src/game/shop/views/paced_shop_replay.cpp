#include "game/shop/views/paced_shop_replay.h"

#include <utility>

namespace game {

PacedShopReplay::PacedShopReplay(std::function<double()> speed, std::function<void()> shown)
    : engine::Node("replay"), _speed(std::move(speed)), _shown(std::move(shown)) {}

void PacedShopReplay::init_with(std::vector<Action> actions, Play play) {
    _actions = std::move(actions);
    _play = std::move(play);
    _next = 0;
}

void PacedShopReplay::play(Done done) {
    _done = std::move(done);
    _playing = true;
    _wait = 0.0;
    // The first action shows at once; a replay outside the tree plays through at once.
    if (!is_inside_tree()) {
        while (_playing) _step();
        return;
    }
    _step();
}

void PacedShopReplay::_step() {
    if (_next < _actions.size()) {
        const Action action = _actions[_next++];
        if (_play) _play(action);
        if (_shown) _shown();
        const double speed = _speed ? _speed() : 1.0;
        _wait = BEAT_SECONDS / (speed > 0 ? speed : 1.0);
        return;
    }
    _playing = false;
    if (auto done = std::move(_done)) done();
}

void PacedShopReplay::process(double delta) {
    if (!_playing) return;
    _wait -= delta;
    while (_playing && _wait <= 0.0) _step();
}

}  // namespace game
