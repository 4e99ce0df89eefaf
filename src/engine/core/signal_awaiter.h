#pragma once
// `co_await signal` inside a Task: suspends until the next emit and resumes
// inside that emit call, synchronously, with its arguments (nothing for
// Signal<>, the value for one argument, a tuple for several). If the signal
// dies or drops all its slots first, the waiting task is cancelled.

#include <coroutine>
#include <optional>
#include <tuple>
#include <type_traits>

#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace engine {

template <typename... Args>
class SignalAwaiter {
public:
    explicit SignalAwaiter(Signal<Args...>& signal) : _signal(&signal) {}
    SignalAwaiter(const SignalAwaiter&) = delete;
    SignalAwaiter& operator=(const SignalAwaiter&) = delete;

    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        _root = h.promise().root;
        _frame = h;
        _connection = _signal->connect_with_close(
            [this](Args... args) {
                _values.emplace(args...);
                _connection.disconnect();
                // Nothing of this awaiter may be touched after resuming: the frame moves on.
                detail::resume_task(_root, _frame);
            },
            &SignalAwaiter::_on_close, this);
    }
    auto await_resume() {
        if constexpr (sizeof...(Args) == 0) {
            return;
        } else if constexpr (sizeof...(Args) == 1) {
            return std::move(std::get<0>(*_values));
        } else {
            return std::move(*_values);
        }
    }

private:
    static void _on_close(void* self) { detail::cancel_task(static_cast<SignalAwaiter*>(self)->_root); }

    Signal<Args...>* _signal;
    detail::TaskRoot* _root = nullptr;
    std::coroutine_handle<> _frame;
    Connection _connection;
    std::optional<std::tuple<std::decay_t<Args>...>> _values;
};

template <typename... Args>
SignalAwaiter<Args...> operator co_await(Signal<Args...>& signal) {
    return SignalAwaiter<Args...>(signal);
}

}  // namespace engine
