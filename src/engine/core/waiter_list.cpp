/*
 * Stores each waiter's own slot number in it, so removal needs no search. Removal only nulls the
 * slot, which keeps indices valid during a walk; _compact() closes the gaps afterwards.
 */
#include "engine/core/waiter_list.h"

namespace engine {

void WaiterList::add(detail::Waiter* waiter, uint64_t frame) {
    waiter->registered_frame = frame;
    waiter->index = _items.size();
    _items.push_back(waiter);
    ++_count;
}

void WaiterList::remove(detail::Waiter* waiter) {
    if (waiter->index == detail::Waiter::NOT_LISTED) return;
    _items[waiter->index] = nullptr;
    waiter->index = detail::Waiter::NOT_LISTED;
    --_count;
    if (_walking == 0 && _count == 0) _items.clear();
}

void WaiterList::_compact() {
    size_t out = 0;
    for (detail::Waiter* w : _items) {
        if (w == nullptr) continue;
        w->index = out;
        _items[out++] = w;
    }
    _items.resize(out);
}

void WaiterList::cancel_all() {
    ++_walking;
    // The size is read afresh on each pass, so waiters added by a cancelled task are cancelled
    // too.
    for (size_t i = 0; i < _items.size(); ++i) {
        detail::Waiter* w = _items[i];
        if (w == nullptr) continue;
        remove(w);
        detail::cancel_task(w->root);
    }
    --_walking;
    _compact();
}

}  // namespace engine
