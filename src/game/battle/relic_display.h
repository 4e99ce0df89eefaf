#pragma once
// A held relic as the replay of shop effects drives it. Each play_ call
// queues one animation: the display announces action_queued when it queues
// it and action_finished when it has ended, in queue order.

#include <string_view>

#include "engine/core/signal.h"

namespace game {

class RelicDisplay {
public:
    virtual ~RelicDisplay() = default;

    // The coins are the display's to book when its animation plays.
    virtual void play_gain_coin(int coins) = 0;
    virtual void play_gain_reroll(int rerolls) = 0;
    // Queues nothing at a speed above normal.
    virtual void play_show_tooltip() = 0;

    // The animation's name.
    engine::Signal<std::string_view> action_queued;
    engine::Signal<std::string_view> action_finished;
};

}  // namespace game
