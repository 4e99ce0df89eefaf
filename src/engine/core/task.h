#pragma once
// Coroutine tasks. A Task is lazy: it runs only once it is started by a
// TaskList (a node's `start`, or the tree's) or awaited by another task.
//
// Lifetime rules:
// - A started task (a "root") belongs to its TaskList until it ends. When the
//   list is cancelled or destroyed (its node is freed), every suspended task is
//   destroyed: its locals, guards included, are destroyed, and it never resumes.
// - A child task awaited with `co_await child()` lives in its parent's frame,
//   runs inside the parent's root and dies with it.
// - A task waiting on something that dies (a signal whose owner is freed, a
//   killed tween, the tree) is cancelled as a whole, not left suspended.
// - A task that frees its own node at once is cancelled when it next suspends.

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/assert.h"

namespace engine {

class TaskList;

namespace detail {

// The bookkeeping of one started task, owned by its TaskList.
struct TaskRoot {
    std::coroutine_handle<> handle;
    TaskList* list = nullptr;  // null once the list died while the task was running
    int active = 0;            // > 0 while a frame of this task is running
    bool done = false;
    bool cancel_requested = false;
    std::exception_ptr error;
};

// Resumes a suspended frame of `root`; cleans up the task if it ended or was cancelled meanwhile.
void resume_task(TaskRoot* root, std::coroutine_handle<> frame);
// Destroys the task now, or once its running frame suspends.
void cancel_task(TaskRoot* root);

struct PromiseBase {
    TaskRoot* root = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent; empty for a root
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            if (p.continuation) return p.continuation;
            p.root->done = true;
            p.root->error = p.error;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <typename T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    template <typename U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    T take() { return std::move(*value); }
};

template <>
struct TaskPromise<void> : PromiseBase {
    void return_void() noexcept {}
    void take() {}
};

}  // namespace detail

template <typename T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskPromise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (_handle) _handle.destroy();
    }

    bool valid() const { return bool(_handle); }

    // Awaiting a task runs it inside the awaiting task and gives its result
    // (or rethrows what it threw).
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().root = parent.promise().root;
            child.promise().continuation = parent;
            return child;
        }
        T await_resume() {
            if (child.promise().error) std::rethrow_exception(child.promise().error);
            return child.promise().take();
        }
    };
    Awaiter operator co_await() && noexcept {
        ENGINE_ASSERT(_handle, "awaiting an empty task");
        return Awaiter{_handle};
    }

private:
    friend class TaskList;
    explicit Task(Handle h) : _handle(h) {}
    Handle release() { return std::exchange(_handle, {}); }

    Handle _handle;
};

}  // namespace engine
