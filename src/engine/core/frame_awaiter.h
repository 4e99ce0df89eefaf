#pragma once
// `co_await tree.next_frame()`: resumes the task at the start of the next frame,
// paused or not.

#include <coroutine>
#include <cstdint>

#include "engine/core/assert.h"
#include "engine/core/waiter_list.h"

namespace engine {

class FrameAwaiter : public detail::Waiter {
public:
    FrameAwaiter(WaiterList* list, uint64_t now) : _list(list), _now(now) {
        ENGINE_ASSERT(list != nullptr, "waiting for a frame needs a scene tree: the node is not inside one");
    }
    ~FrameAwaiter() {
        if (_list != nullptr) _list->remove(this);
    }
    FrameAwaiter(const FrameAwaiter&) = delete;
    FrameAwaiter& operator=(const FrameAwaiter&) = delete;

    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        root = h.promise().root;
        frame = h;
        _list->add(this, _now);
    }
    void await_resume() const noexcept {}

private:
    WaiterList* _list;
    uint64_t _now;
};

}  // namespace engine
