#pragma once
// The base of everything in a scene: owns its children, enters and leaves a
// SceneTree, is processed once per frame, can be hidden, paused, grouped,
// freed at the end of the frame, and runs tasks and tweens that die with it.
//
// Freeing: queue_free() inside a tree (the normal way). A node's tasks are
// cancelled before any of its subtree is destroyed, so a task's guards may
// still use the node and its children; its tweens are killed in the same frame,
// before they could touch it again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/frame_awaiter.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "engine/core/timer_awaiter.h"

namespace engine {

class SceneTree;
class Tween;

class Node {
public:
    // How a node behaves while the tree is paused; INHERIT takes the parent's (the root's is PAUSABLE).
    enum class PauseMode { INHERIT, PAUSABLE, ALWAYS, WHEN_PAUSED };

    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return _name; }
    void set_name(std::string name) { _name = std::move(name); }

    // --- tree -------------------------------------------------------------
    Node* parent() const { return _parent; }
    SceneTree* tree() const { return _tree; }
    bool is_inside_tree() const { return _tree != nullptr; }

    // Takes ownership; the child enters the tree at once if this node is inside one.
    template <typename T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        _add_child(std::unique_ptr<Node>(std::move(child)));
        return raw;
    }
    template <typename T, typename... A>
    T* emplace_child(A&&... args) {
        return add_child(std::make_unique<T>(std::forward<A>(args)...));
    }
    // Detaches a child (it leaves the tree) and hands it back; its tasks keep their state.
    std::unique_ptr<Node> remove_child(Node* child);
    // Moves a child to `index` among its siblings (draw and process order).
    void move_child(Node* child, size_t index);
    size_t child_count() const { return _children.size(); }
    Node* child(size_t index) const { return _children[index].get(); }
    // Index among the parent's children; -1 without a parent.
    int index_in_parent() const;
    // The first child with that name (searching the whole subtree if recursive), or null.
    Node* find_child(std::string_view name, bool recursive = false) const;
    bool is_ancestor_of(const Node* node) const;

    // --- frame ------------------------------------------------------------
    // Nodes that do not process still let their children process.
    void set_processing(bool enabled) { _processing = enabled; }
    bool is_processing() const { return _processing; }
    PauseMode pause_mode() const { return _pause_mode; }
    void set_pause_mode(PauseMode mode) { _pause_mode = mode; }
    // The mode after inheritance: never INHERIT.
    PauseMode resolved_pause_mode() const;
    // Whether this node processes now, given the tree's pause state.
    bool can_process() const;

    // --- visibility ---------------------------------------------------------
    bool visible() const { return _visible; }
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible itself and through all its ancestors.
    bool is_visible_in_tree() const;

    // --- freeing ------------------------------------------------------------
    // Frees the node at the end of the frame (at once when outside a tree but under a parent).
    void queue_free();
    bool is_queued_for_deletion() const { return _queued_free; }
    Handle<Node> handle() { return Handle<Node>(this); }
    // Lives exactly as long as the node; Handle watches it.
    std::shared_ptr<const void> lifetime_token();

    // --- groups -------------------------------------------------------------
    void add_to_group(std::string_view group);
    void remove_from_group(std::string_view group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& groups() const { return _groups; }

    // --- tasks, timers, tweens -----------------------------------------------
    // Starts a task owned by this node: it runs now up to its first suspension
    // and is cancelled when the node is freed.
    void start(Task<> task) { _tasks.start(std::move(task)); }
    void cancel_tasks() { _tasks.cancel_all(); }
    size_t task_count() const { return _tasks.size(); }
    // Seconds counted like this node's processing (its pause mode, the time scale unless ignored).
    TimerAwaiter wait_seconds(double seconds, bool ignore_time_scale = false);
    FrameAwaiter next_frame();
    // Runs fn at the end of the frame unless the node has been freed by then.
    void call_deferred(std::function<void()> fn);
    // A tween bound to this node: it follows the node's pause mode and dies with it.
    std::shared_ptr<Tween> create_tween();

    Signal<> tree_entered;
    Signal<> tree_exiting;
    // Sent when the node's visibility in the tree changes (its own flag or an ancestor's).
    Signal<> visibility_changed;

protected:
    // Hooks: entering the tree (parent first), ready (once, children first),
    // leaving the tree (children first), and every frame while it can process.
    virtual void on_enter_tree() {}
    virtual void on_ready() {}
    virtual void on_exit_tree() {}
    virtual void process(double delta) { (void)delta; }
    // The children changed: one added, removed or moved, or one's own visibility or freeing.
    virtual void on_children_changed() {}

private:
    friend class SceneTree;

    void _add_child(std::unique_ptr<Node> child);
    void _enter_tree(SceneTree* tree);
    void _ready();
    void _exit_tree();
    void _visibility_changed_from_above();
    // Cancels tasks (this node's first, then its children's) and refuses new ones.
    void _prepare_free();

    std::string _name;
    Node* _parent = nullptr;
    SceneTree* _tree = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::string> _groups;
    TaskList _tasks;
    std::shared_ptr<const void> _token;
    PauseMode _pause_mode = PauseMode::INHERIT;
    bool _visible = true;
    bool _processing = true;
    bool _ready_done = false;
    bool _queued_free = false;
    // Slot in the tree's process list of frame `_process_frame`, cleared if the node leaves mid-frame.
    uint32_t _process_index = 0;
    uint64_t _process_frame = 0;
};

}  // namespace engine
