/*
 * Drives a scene frame by frame and keeps its bookkeeping valid while the code it calls changes
 * the tree. step() advances the frame number and the clocks first, then hands control to tasks,
 * nodes, tweens and deferred functions, and frees queued nodes last. Since those callbacks may add
 * or remove nodes, walks over nodes go through handles or slots that can be cleared. _node_entered
 * and _node_exiting keep the groups, the node count and the running process list in line with the
 * tree.
 */
#include "engine/core/scene_tree.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace engine {

SceneTree::SceneTree() : _root(std::make_unique<Node>("root")) {
    _root->_enter_tree(this);
    _root->_ready();
}

SceneTree::~SceneTree() {
    // Tasks first (guards see the whole scene), then the scene leaves and dies,
    // then whatever still waits on this tree's timers is cancelled.
    _tasks.shutdown();
    _root->_prepare_free();
    for (const auto& t : _tweens) t->kill();
    _root->_exit_tree();
    _root.reset();
    _frame_waiters.cancel_all();
    _timer_waiters.cancel_all();
}

void SceneTree::set_time_scale(double scale) {
    ENGINE_ASSERT(scale >= 0.0, "the time scale cannot be negative");
    _time_scale = std::max(0.0, scale);
}

bool SceneTree::can_run(Node::PauseMode mode) const {
    switch (mode) {
        case Node::PauseMode::ALWAYS: return true;
        case Node::PauseMode::WHEN_PAUSED: return paused();
        // An INHERIT that arrives here unresolved counts as PAUSABLE.
        case Node::PauseMode::INHERIT:
        case Node::PauseMode::PAUSABLE: break;
    }
    return !paused();
}

TimerAwaiter SceneTree::wait_seconds(double seconds, Node::PauseMode mode, bool ignore_time_scale) {
    TimerAwaiter::Counting counting;
    // PAUSABLE counts only while the tree runs, WHEN_PAUSED only while it is paused, ALWAYS in
    // both states. INHERIT has no node to ask here and counts like PAUSABLE.
    counting.while_running = mode != Node::PauseMode::WHEN_PAUSED;
    counting.while_paused = mode == Node::PauseMode::ALWAYS || mode == Node::PauseMode::WHEN_PAUSED;
    counting.ignore_time_scale = ignore_time_scale;
    return TimerAwaiter(&_timer_waiters, _frame, seconds, counting);
}

void SceneTree::step(double delta_seconds) {
    ENGINE_ASSERT(!_processing_nodes, "step called from inside a frame");
    ++_frame;
    _unscaled_delta = std::max(0.0, delta_seconds);
    // Taken once per frame: if a resumed task changes the time scale, scaled timers, nodes and
    // tweens still get this value until the next step.
    const double scaled = scaled_delta();
    _unscaled_time += _unscaled_delta;
    _scaled_time += scaled;

    _frame_waiters.walk(_frame, [&](detail::Waiter* w) {
        // Unlinked before resuming, because the waiter is part of the suspended coroutine and may
        // be gone once the task runs on.
        _frame_waiters.remove(w);
        detail::resume_task(w->root, w->frame);
    });

    _timer_waiters.walk(_frame, [&](detail::Waiter* w) {
        auto* timer = static_cast<TimerAwaiter*>(w);
        const TimerAwaiter::Counting& c = timer->counting();
        // The pause state is read again for each timer, so a task resumed here that pauses the
        // tree already holds back the PAUSABLE timers walked after it.
        if (!(paused() ? c.while_paused : c.while_running)) return;
        if (!timer->count(c.ignore_time_scale ? _unscaled_delta : scaled)) return;
        _timer_waiters.remove(timer);
        detail::resume_task(timer->root, timer->frame);
    });

    _process_list.clear();
    _collect(_root.get(), Node::PauseMode::PAUSABLE);
    _processing_nodes = true;
    // Pause modes were checked while collecting, so a node that pauses the tree does not stop the
    // nodes after it in this frame.
    for (size_t i = 0; i < _process_list.size(); ++i) {
        if (Node* n = _process_list[i]) n->process(scaled);
    }
    _processing_nodes = false;

    _step_tweens(scaled);
    _run_deferred();
    _free_queued();
}

void SceneTree::_run_deferred() {
    while (!_deferred.empty()) {
        // Swapping lets a running function defer more calls without growing the vector being
        // walked; the outer loop then runs them.
        _running_deferred.swap(_deferred);
        for (auto& fn : _running_deferred) fn();
        _running_deferred.clear();
    }
}

std::shared_ptr<Tween> SceneTree::create_tween() {
    auto tween = std::make_shared<Tween>();
    // A tween made in frame 5, or between frames 5 and 6, is stamped 5 and first advances in frame
    // 6.
    tween->_created_frame = _frame;
    _tweens.push_back(tween);
    return tween;
}

void SceneTree::_step_tweens(double scaled) {
    // Tweens made during this frame (the list may grow here) start with the next one.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = _tweens[i].get();
        if (t->_created_frame == _frame || !t->is_valid()) continue;
        if (t->_is_bound) {
            Node* node = t->_bound.get();
            if (node == nullptr) {
                t->kill();
                continue;
            }
            if (!node->is_inside_tree()) continue;
        }
        if (!can_run(t->resolved_pause_mode())) continue;
        t->step(t->ignores_time_scale() ? _unscaled_delta : scaled);
    }
    std::erase_if(_tweens, [](const auto& t) { return !t->is_valid(); });
}

void SceneTree::_collect(Node* node, Node::PauseMode inherited) {
    const Node::PauseMode mode = node->_pause_mode == Node::PauseMode::INHERIT ? inherited : node->_pause_mode;
    if (node->_processing && can_run(mode)) {
        node->_process_index = static_cast<uint32_t>(_process_list.size());
        node->_process_frame = _frame;
        _process_list.push_back(node);
    }
    for (const auto& c : node->_children) _collect(c.get(), mode);
}

void SceneTree::_free_queued() {
    if (_free_queue.empty()) return;
    while (!_free_queue.empty()) {
        _freeing.swap(_free_queue);
        for (Handle<Node>& h : _freeing) {
            Node* n = h.get();
            // Gone already with a freed ancestor, or taken out of the tree by hand.
            if (n == nullptr || n->_parent == nullptr) continue;
            n->_prepare_free();
            std::unique_ptr<Node> owned = n->_parent->remove_child(n);
        }
        _freeing.clear();
    }
    // Waiting on a freed node's tween must not last until the next frame.
    for (const auto& t : _tweens) {
        if (t->_is_bound && !t->_bound) t->kill();
    }
    std::erase_if(_tweens, [](const auto& t) { return !t->is_valid(); });
}

void SceneTree::_queue_free(Node* node) {
    _free_queue.emplace_back(node);
}

void SceneTree::_node_entered(Node* node) {
    ++_node_count;
    for (const std::string& g : node->_groups) _groups[g].push_back(node);
}

void SceneTree::_node_exiting(Node* node) {
    --_node_count;
    for (const std::string& g : node->_groups) {
        auto it = _groups.find(g);
        if (it != _groups.end()) std::erase(it->second, node);
    }
    // The stamps may be stale, so the slot must still hold this node. It is nulled, not erased, to
    // keep later indexes: with A, B, C in slots 0 to 2, A removing B leaves C to run from slot 2.
    if (_processing_nodes && node->_process_frame == _frame && node->_process_index < _process_list.size() &&
        _process_list[node->_process_index] == node) {
        _process_list[node->_process_index] = nullptr;
    }
}

const std::vector<Node*>& SceneTree::nodes_in_group(std::string_view group) const {
    static const std::vector<Node*> EMPTY;
    auto it = _groups.find(group);
    return it != _groups.end() ? it->second : EMPTY;
}

void SceneTree::call_group(std::string_view group, const std::function<void(Node&)>& fn) {
    auto it = _groups.find(group);
    if (it == _groups.end()) return;
    std::vector<Handle<Node>> members;
    members.reserve(it->second.size());
    for (Node* n : it->second) members.emplace_back(n);
    for (Handle<Node>& h : members) {
        Node* n = h.get();
        // An earlier fn may have freed this node, moved it out of the tree or taken it out of the
        // group, so all three are checked just before the call.
        if (n != nullptr && n->_tree == this && n->is_in_group(group)) fn(*n);
    }
}

}  // namespace engine
