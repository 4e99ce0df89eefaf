#pragma once
// Owns started tasks. A node has one; plain objects that run tasks can too.
// Destroying the list cancels every task it still holds.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/task.h"

namespace engine {

class TaskList {
public:
    TaskList() = default;
    ~TaskList();
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;

    // Runs the task now up to its first suspension; the list owns it until it ends.
    // After shutdown() the task is dropped without running.
    void start(Task<> task);
    // Destroys every suspended task (their guards run); new tasks may start afterwards.
    void cancel_all();
    // cancel_all, and refuse new tasks from now on (the owner is being freed).
    void shutdown();
    // Tasks started and not yet ended.
    size_t size() const { return _roots.size(); }
    bool is_shut_down() const { return _shut_down; }

private:
    friend void detail::resume_task(detail::TaskRoot*, std::coroutine_handle<>);
    friend void detail::cancel_task(detail::TaskRoot*);
    void _reap(detail::TaskRoot* root);

    std::vector<std::unique_ptr<detail::TaskRoot>> _roots;
    bool _shut_down = false;
};

}  // namespace engine
