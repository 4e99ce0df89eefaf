#pragma once
// The resolver's inner parts, for tests that set up a state the loop itself
// would reach only after many events.

#include "game/resolver/event_resolver.h"

namespace game {

class EventResolverProbe {
public:
    explicit EventResolverProbe(EventResolver& resolver) : _resolver(resolver) {}

    TriggerQueue& triggers() { return _resolver._triggers; }
    void request_board_sort() { _resolver._board.request_sort(); }

private:
    EventResolver& _resolver;
};

}  // namespace game
