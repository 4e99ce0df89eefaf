#include "engine/core/task_list.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine {

namespace {
void report_error(const detail::TaskRoot& root) {
    if (!root.error) return;
    try {
        std::rethrow_exception(root.error);
    } catch (const std::exception& e) {
        log::error("task", "a task ended with an exception: {}", e.what());
    } catch (...) {
        log::error("task", "a task ended with an unknown exception");
    }
}

void destroy_frame(detail::TaskRoot& root) {
    std::coroutine_handle<> h = std::exchange(root.handle, {});
    if (h) h.destroy();
}
}  // namespace

namespace detail {

void resume_task(TaskRoot* root, std::coroutine_handle<> frame) {
    ++root->active;
    frame.resume();
    if (--root->active > 0) return;
    if (root->list == nullptr) {
        // Its list died while it ran: nobody owns it any more.
        destroy_frame(*root);
        delete root;
        return;
    }
    if (root->done || root->cancel_requested) root->list->_reap(root);
}

void cancel_task(TaskRoot* root) {
    if (root->active > 0) {
        root->cancel_requested = true;
        return;
    }
    if (root->list != nullptr) root->list->_reap(root);
}

}  // namespace detail

TaskList::~TaskList() {
    shutdown();
}

void TaskList::start(Task<> task) {
    if (!task.valid()) return;
    auto handle = task.release();
    if (_shut_down) {
        handle.destroy();
        return;
    }
    auto owned = std::make_unique<detail::TaskRoot>();
    detail::TaskRoot* root = owned.get();
    root->handle = handle;
    root->list = this;
    handle.promise().root = root;
    _roots.push_back(std::move(owned));
    detail::resume_task(root, handle);
}

void TaskList::_reap(detail::TaskRoot* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == root; });
    if (it == _roots.end()) return;  // already being destroyed
    std::unique_ptr<detail::TaskRoot> owned = std::move(*it);
    _roots.erase(it);
    // The frame's guards may start or cancel other tasks of this list: it is consistent here.
    destroy_frame(*owned);
    report_error(*owned);
}

void TaskList::cancel_all() {
    while (!_roots.empty()) {
        std::unique_ptr<detail::TaskRoot> owned = std::move(_roots.back());
        _roots.pop_back();
        if (owned->active > 0) {
            // Running right now (it freed its own owner): it cleans itself up when it suspends.
            owned->list = nullptr;
            owned->cancel_requested = true;
            owned.release();
            continue;
        }
        destroy_frame(*owned);
        report_error(*owned);
    }
}

void TaskList::shutdown() {
    _shut_down = true;
    cancel_all();
}

}  // namespace engine
