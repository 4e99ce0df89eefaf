#pragma once
// What the shop needs of a replay player: take a resolution's actions, play
// them, and say when the last one is done. Each action that changes the shop
// (a coin gain, a spawn, a death, a move) is handed to the shop as it plays.

#include <functional>
#include <vector>

#include "game/resolver/action.h"

namespace game {

class ShopReplay {
public:
    using Play = std::function<void(const Action&)>;
    using Done = std::function<void()>;

    virtual ~ShopReplay() = default;

    // Positions the player before the first of the actions; `play` is called for each one as
    // it is shown.
    virtual void init_with(std::vector<Action> actions, Play play) = 0;
    virtual bool has_actions_pending() const = 0;
    // Plays the remaining actions; `done` once the last one and its animations are over.
    virtual void play(Done done) = 0;
};

// Plays every action at once, in order: the replay of tests and tools.
class InOrderReplay : public ShopReplay {
public:
    void init_with(std::vector<Action> actions, Play play) override {
        _actions = std::move(actions);
        _play = std::move(play);
        _next = 0;
    }
    bool has_actions_pending() const override { return _next < _actions.size(); }
    void play(Done done) override {
        while (_next < _actions.size()) {
            const Action action = _actions[_next++];
            if (_play) _play(action);
        }
        if (done) done();
    }

private:
    std::vector<Action> _actions;
    Play _play;
    size_t _next = 0;
};

}  // namespace game
