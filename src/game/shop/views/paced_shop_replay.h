#pragma once
// The shop screen's replay of a shop change: one action at a time, a short
// beat apart (scaled by the animation speed), so that the figures' numbers
// and the counters change step by step where the player can follow them.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/node.h"
#include "game/shop/shop_replay.h"

namespace game {

class PacedShopReplay : public engine::Node, public ShopReplay {
public:
    // Normal-speed beat between two actions.
    static constexpr double BEAT_SECONDS = 0.12;

    // `speed` gives the animation speed factor; `shown` runs after each action is played.
    PacedShopReplay(std::function<double()> speed, std::function<void()> shown);

    void init_with(std::vector<Action> actions, Play play) override;
    bool has_actions_pending() const override { return _next < _actions.size(); }
    void play(Done done) override;

    void process(double delta) override;

private:
    void _step();

    std::function<double()> _speed;
    std::function<void()> _shown;
    std::vector<Action> _actions;
    Play _play;
    Done _done;
    size_t _next = 0;
    double _wait = 0.0;
    bool _playing = false;
};

}  // namespace game
