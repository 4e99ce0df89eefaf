/*
 * Keeps one list of pending triggers per hero and a line of heroes waiting to fire. Adding a
 * hero's first trigger also puts it in line, and taking its list removes it again, so a hero waits
 * exactly while its list has entries. Between resolutions the emptied lists pass through a spare
 * stack to the next heroes.
 */
#include "game/resolver/trigger_queue.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace game {

void TriggerQueue::reset() {
    // Last first, so that each hero index gets back the list it had.
    for (auto it = _pending.rbegin(); it != _pending.rend(); ++it) {
        it->clear();
        _spare.push_back(std::move(*it));
    }
    _pending.clear();
    _waiting.clear();
    _batch.reserve(LIST_ROOM);
    _batch_open = false;
}

void TriggerQueue::add_hero() {
    _pending.emplace_back();
    if (!_spare.empty()) {
        _pending.back() = std::move(_spare.back());
        _spare.pop_back();
    }
    _pending.back().reserve(LIST_ROOM);
}

void TriggerQueue::add(int hero, const TriggerEvent& trigger) {
    ENGINE_ASSERT(hero >= 0 && static_cast<size_t>(hero) < _pending.size(), "a trigger for a hero of the queue");
    auto& list = _pending[static_cast<size_t>(hero)];
    if (list.empty()) {
        ENGINE_ASSERT(std::find(_waiting.begin(), _waiting.end(), hero) == _waiting.end(),
                      "a hero without pending triggers is already queued");
        _waiting.push_back(hero);
    }
    list.push_back(trigger);
}

const std::vector<TriggerEvent>& TriggerQueue::take(int hero) {
    ENGINE_ASSERT(hero >= 0 && static_cast<size_t>(hero) < _pending.size(), "a hero of the queue");
    // A hero that is not in line simply yields an empty batch.
    if (auto it = std::find(_waiting.begin(), _waiting.end(), hero); it != _waiting.end()) _waiting.erase(it);
    // Swapped, not moved: both lists keep their memory for the next batch.
    _batch.clear();
    // A trigger added while the batch is being read lands in the hero's emptied list and queues it
    // again at the back.
    _batch.swap(_pending[static_cast<size_t>(hero)]);
    return _batch;
}

void TriggerQueue::clear() {
    // Unlike a reset, the heroes keep their indices, and the batch last taken stays readable.
    for (auto& list : _pending) list.clear();
    _waiting.clear();
    _batch_open = false;
}

const std::vector<TriggerEvent>& TriggerQueue::pending(int hero) const {
    ENGINE_ASSERT(hero >= 0 && static_cast<size_t>(hero) < _pending.size(), "a hero of the queue");
    return _pending[static_cast<size_t>(hero)];
}

}  // namespace game
