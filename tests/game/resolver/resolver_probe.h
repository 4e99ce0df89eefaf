#pragma once
// The resolver's inner state, for tests that set up what the loop itself would
// reach only after many events, or look at a step's work in the middle.

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/resolver/event_resolver.h"

namespace game {

class EventResolverProbe {
public:
    explicit EventResolverProbe(EventResolver& resolver) : _r(resolver) {}

    EventResolver::Setup& setup() { return _r._setup; }
    TriggerQueue& triggers() { return _r._triggers; }
    void request_board_sort() { _r._board.request_sort(); }
    EventResolver::CharacterList*& chars() { return _r._chars; }
    std::vector<Event>& events() { return _r._events; }
    std::vector<Action>& actions() { return _r._actions; }
    WorldState& world_state() { return _r._world_state; }
    std::vector<CharacterStats>& stats() { return _r._stats; }
    engine::FlatSet<std::tuple<int, int, int>>& already_triggered() { return _r._already_triggered; }
    std::vector<std::pair<int, int>>& kills() { return _r._kills; }
    int& next_row() { return _r._next_row; }
    int& time_till_poison_cloud() { return _r._time_till_poison_cloud; }
    int& poison_cloud_damage() { return _r._poison_cloud_damage; }
    int& current_turn() { return _r._current_turn; }
    std::vector<std::string>& event_log() { return _r._event_log; }

private:
    EventResolver& _r;
};

inline EventResolverProbe inside(EventResolver& resolver) {
    return EventResolverProbe(resolver);
}

}  // namespace game
