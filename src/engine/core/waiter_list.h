#pragma once
// The suspended tasks that a SceneTree wakes on a later frame (timers, the next
// frame). Awaiters live in the coroutine frames and register themselves; the
// list may change while it is walked: removed entries are skipped, new ones
// wait for the next frame.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/task.h"

namespace engine {

class WaiterList;

namespace detail {
// Base of the awaiters a WaiterList wakes: joins the list when its task
// suspends, leaves it when destroyed (the task resumed or was cancelled).
class Waiter {
public:
    static constexpr size_t NOT_LISTED = std::numeric_limits<size_t>::max();

    Waiter(WaiterList* list, uint64_t now) : _list(list), _now(now) {
        ENGINE_ASSERT(list != nullptr, "waiting on frames needs a scene tree: the node is not inside one");
    }
    ~Waiter();
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}

    TaskRoot* root = nullptr;
    std::coroutine_handle<> frame;
    uint64_t registered_frame = 0;
    size_t index = NOT_LISTED;

private:
    WaiterList* _list;
    uint64_t _now;
};
}  // namespace detail

class WaiterList {
public:
    WaiterList() = default;
    WaiterList(const WaiterList&) = delete;
    WaiterList& operator=(const WaiterList&) = delete;

    void add(detail::Waiter* waiter, uint64_t frame);
    void remove(detail::Waiter* waiter);
    size_t size() const { return _count; }

    // Calls visit(waiter) for each waiter registered before `frame`; visit may
    // remove and resume it, and may add or remove others.
    template <typename Visit>
    void walk(uint64_t frame, Visit&& visit) {
        ++_walking;
        const size_t n = _items.size();
        for (size_t i = 0; i < n; ++i) {
            detail::Waiter* w = _items[i];
            if (w != nullptr && w->registered_frame < frame) visit(w);
        }
        if (--_walking == 0) _compact();
    }
    // Cancels the task of every waiter (the tree is going away).
    void cancel_all();

private:
    void _compact();

    std::vector<detail::Waiter*> _items;
    size_t _count = 0;
    int _walking = 0;
};

namespace detail {
inline Waiter::~Waiter() {
    if (_list != nullptr) _list->remove(this);
}
template <typename P>
void Waiter::await_suspend(std::coroutine_handle<P> h) {
    root = h.promise().root;
    frame = h;
    _list->add(this, _now);
}
}  // namespace detail

}  // namespace engine
