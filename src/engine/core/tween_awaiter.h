#pragma once
// `co_await tween->wait()`: resumes when the tween finishes, at once if it
// already has; a killed tween (or one whose node is freed) cancels the task.

#include <coroutine>
#include <optional>

#include "engine/core/signal.h"
#include "engine/core/signal_awaiter.h"
#include "engine/core/task.h"

namespace engine {

class TweenAwaiter {
public:
    TweenAwaiter(Signal<>& finished, bool done, bool killed) : _finished(&finished), _done(done), _killed(killed) {}
    TweenAwaiter(const TweenAwaiter&) = delete;
    TweenAwaiter& operator=(const TweenAwaiter&) = delete;

    bool await_ready() const noexcept { return _done; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        if (_killed) {
            // It will never finish: the task ends here, once it has suspended.
            detail::cancel_task(h.promise().root);
            return;
        }
        _inner.emplace(*_finished);
        _inner->await_suspend(h);
    }
    void await_resume() const noexcept {}

private:
    Signal<>* _finished;
    bool _done;
    bool _killed;
    std::optional<SignalAwaiter<>> _inner;
};

}  // namespace engine
