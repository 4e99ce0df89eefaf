#pragma once
// Owns the root node and runs frames. One step():
//   1. tasks waiting for the next frame resume;
//   2. timers count down (each by its own pause and time-scale rules) and resume their tasks;
//   3. every node that can process gets process(delta) in tree order (parents first);
//   4. tweens advance (each by its pause mode; scaled unless it ignores the time scale);
//   5. deferred calls run, in the order they were made (also those they make);
//   6. nodes queued for freeing are freed, and tweens bound to them killed.
// Waits registered during a frame count from the next one. Nodes added during a
// frame are processed from the next frame; a node removed mid-frame is not processed
// again. The delta given to nodes and scaled timers is the frame time times time_scale.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_awaiter.h"
#include "engine/core/node.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "engine/core/timer_awaiter.h"
#include "engine/core/tween.h"
#include "engine/core/waiter_list.h"

namespace engine {

class SceneTree {
public:
    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node& root() { return *_root; }

    // Runs one frame of `delta_seconds` real time.
    void step(double delta_seconds);
    // Frames stepped so far.
    uint64_t frame() const { return _frame; }
    // Real and scaled seconds stepped so far.
    double unscaled_time() const { return _unscaled_time; }
    double scaled_time() const { return _scaled_time; }
    // The real and the scaled frame time of the frame being (or last) stepped.
    double unscaled_delta() const { return _unscaled_delta; }
    double scaled_delta() const { return _unscaled_delta * _time_scale; }

    // Paused while set so, or while any screen holds a pause of its own.
    bool paused() const { return _paused || _pause_holds > 0; }
    void set_paused(bool paused) { _paused = paused; }
    // A screen that pauses for as long as it is open (a tutorial's preview) holds a pause, so that
    // its closing lifts neither the pause menu's pause nor another screen's.
    void hold_pause() { ++_pause_holds; }
    void release_pause() {
        if (_pause_holds > 0) --_pause_holds;
    }
    double time_scale() const { return _time_scale; }
    // Scales node processing, scaled timers and tweens; 0 freezes them.
    void set_time_scale(double scale);
    // Whether something with this resolved pause mode runs now.
    bool can_run(Node::PauseMode mode) const;

    // A task owned by the tree itself (cancelled when the tree is destroyed).
    void start(Task<> task) { _tasks.start(std::move(task)); }
    TimerAwaiter wait_seconds(double seconds, Node::PauseMode mode = Node::PauseMode::PAUSABLE,
                              bool ignore_time_scale = false);
    FrameAwaiter next_frame() { return FrameAwaiter(&_frame_waiters, _frame); }
    // A tween that runs from the next frame until it ends or is killed; the tree keeps it alive meanwhile.
    std::shared_ptr<Tween> create_tween();
    // Tweens the tree still runs.
    size_t tween_count() const { return _tweens.size(); }
    size_t waiting_timer_count() const { return _timer_waiters.size(); }

    // Runs fn at the end of the current frame (of the next one when called between frames).
    void call_deferred(std::function<void()> fn) { _deferred.push_back(std::move(fn)); }

    // Nodes currently in the group, in the order they joined it (a live view: use
    // call_group to walk it while nodes may join or leave).
    const std::vector<Node*>& nodes_in_group(std::string_view group) const;
    // Calls fn on each node of the group; nodes that leave it meanwhile are skipped.
    void call_group(std::string_view group, const std::function<void(Node&)>& fn);
    // Nodes inside the tree, the root included.
    size_t node_count() const { return _node_count; }

private:
    friend class Node;

    void _node_entered(Node* node);
    void _node_exiting(Node* node);
    void _queue_free(Node* node);
    void _collect(Node* node, Node::PauseMode inherited);
    void _free_queued();
    void _step_tweens(double scaled);
    void _run_deferred();

    std::unique_ptr<Node> _root;
    WaiterList _frame_waiters;
    WaiterList _timer_waiters;
    TaskList _tasks;
    std::map<std::string, std::vector<Node*>, std::less<>> _groups;
    std::vector<Node*> _process_list;
    std::vector<std::shared_ptr<Tween>> _tweens;
    std::vector<std::function<void()>> _deferred;
    std::vector<std::function<void()>> _running_deferred;
    std::vector<Handle<Node>> _free_queue;
    std::vector<Handle<Node>> _freeing;
    uint64_t _frame = 0;
    size_t _node_count = 0;
    double _unscaled_time = 0.0;
    double _scaled_time = 0.0;
    double _unscaled_delta = 0.0;
    double _time_scale = 1.0;
    bool _paused = false;
    int _pause_holds = 0;
    bool _processing_nodes = false;
};

}  // namespace engine
