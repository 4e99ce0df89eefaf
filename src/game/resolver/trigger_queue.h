#pragma once
// The pending triggers of every hero of a resolution and the queue of heroes
// waiting to fire them.
//
// A hero is queued exactly when it has pending triggers, once, in the order
// each got its first. The loop takes the front hero's triggers as one batch;
// while the batch is open, notifications only collect.

#include <cstddef>
#include <vector>

#include "game/resolver/trigger_event.h"

namespace game {

class TriggerQueue {
public:
    // Forgets every hero, pending trigger and the open batch. The lists keep their memory for
    // the heroes of the next resolution, so a queue used again and again stops allocating.
    void reset();
    // Room for one more hero, with the next index.
    void add_hero();
    size_t hero_count() const { return _pending.size(); }

    // Records a pending trigger, queueing the hero on its first.
    void add(int hero, const TriggerEvent& trigger);
    // The hero's pending triggers, taken from it (and it from the queue) in collection order.
    // The list is the queue's own, valid until the next take.
    const std::vector<TriggerEvent>& take(int hero);
    // Drops every pending trigger and closes the batch: a resolution stopped.
    void clear();

    bool has_waiting() const { return !_waiting.empty(); }
    // The queued heroes in firing order.
    const std::vector<int>& waiting() const { return _waiting; }
    const std::vector<TriggerEvent>& pending(int hero) const;

    bool batch_open() const { return _batch_open; }
    void open_batch() { _batch_open = true; }
    void close_batch() { _batch_open = false; }

private:
    // Room every list gets at once. Taking swaps a hero's list with the batch list, so one
    // that grew passes its room on; a common start means a list seldom grows at all.
    static constexpr size_t LIST_ROOM = 16;

    std::vector<std::vector<TriggerEvent>> _pending;
    // A hero is queued at most once, so the list stays short and taking the front costs little.
    std::vector<int> _waiting;
    std::vector<TriggerEvent> _batch;
    // The lists of the heroes of earlier resolutions, emptied, for the next heroes.
    std::vector<std::vector<TriggerEvent>> _spare;
    bool _batch_open = false;
};

}  // namespace game
