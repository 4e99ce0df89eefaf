/*
 * Carries a scene node through its life: joining a parent, entering and leaving the tree, showing,
 * hiding and being freed. _add_child links the child, lets its subtree enter parent first and then
 * makes it ready children first; remove_child runs the exit before unlinking. Hooks and signals
 * may change the tree while these walks run, so the walks go by index and check the state again
 * after such calls.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/scene_tree.h"

namespace engine {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    ENGINE_ASSERT(_tree == nullptr, "a node inside the tree must be freed, not destroyed");
    _prepare_free();
    // Once the token is dropped, handles to this node read as empty while the children are being
    // destroyed.
    _token.reset();
    // Children go before the signals, so that tasks awaiting either are cancelled with their owners alive.
    _children.clear();
}

std::shared_ptr<const void> Node::lifetime_token() {
    // Made on first request, so nodes without handles pay no allocation.
    if (!_token) _token = std::make_shared<char>(0);
    return _token;
}

void Node::_add_child(std::unique_ptr<Node> child) {
    ENGINE_ASSERT(child != nullptr, "adding a null child");
    ENGINE_ASSERT(child->_parent == nullptr, "the child already has a parent");
    ENGINE_ASSERT(!child->is_ancestor_of(this), "a node cannot become its own descendant");
    Node* raw = child.get();
    raw->_parent = this;
    _children.push_back(std::move(child));
    on_children_changed();
    if (_tree != nullptr && raw->_tree == nullptr) {
        // The whole subtree enters before any of it becomes ready, so on_ready can expect the
        // descendants to be in the tree.
        raw->_enter_tree(_tree);
        raw->_ready();
    }
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    ENGINE_ASSERT(it != _children.end(), "removing a node that is not a child");
    if (it == _children.end()) return nullptr;
    // Exits while still linked, so the hooks can reach the parent and the tree.
    if (child->_tree != nullptr) child->_exit_tree();
    // The exit hooks may have reordered the children.
    it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    on_children_changed();
    return owned;
}

void Node::move_child(Node* child, size_t index) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == child; });
    ENGINE_ASSERT(it != _children.end(), "moving a node that is not a child");
    if (it == _children.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    // The index counts after the removal: moving A in A, B, C to 2 gives B, C, A, and a larger
    // index also means last.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    on_children_changed();
}

int Node::index_in_parent() const {
    if (_parent == nullptr) return -1;
    for (size_t i = 0; i < _parent->_children.size(); ++i) {
        if (_parent->_children[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

Node* Node::find_child(std::string_view name, bool recursive) const {
    // Direct children are checked before deeper ones, so a near match wins over one inside an
    // earlier sibling.
    for (const auto& c : _children) {
        if (c->_name == name) return c.get();
    }
    if (recursive) {
        for (const auto& c : _children) {
            if (Node* found = c->find_child(name, true)) return found;
        }
    }
    return nullptr;
}

bool Node::is_ancestor_of(const Node* node) const {
    for (const Node* p = node != nullptr ? node->_parent : nullptr; p != nullptr; p = p->_parent) {
        if (p == this) return true;
    }
    return false;
}

Node::PauseMode Node::resolved_pause_mode() const {
    for (const Node* n = this; n != nullptr; n = n->_parent) {
        if (n->_pause_mode != PauseMode::INHERIT) return n->_pause_mode;
    }
    return PauseMode::PAUSABLE;
}

bool Node::can_process() const {
    return _tree != nullptr && _tree->can_run(resolved_pause_mode());
}

void Node::set_visible(bool visible) {
    if (_visible == visible) return;
    _visible = visible;
    if (_parent != nullptr) _parent->on_children_changed();
    // Only a change of the visibility in the tree is announced: below a hidden parent nothing changes.
    if (_parent == nullptr || _parent->is_visible_in_tree()) {
        // A listener may destroy this node, and the handle tells whether the walk down may go on.
        Handle<Node> self(this);
        visibility_changed.emit();
        if (self) _visibility_changed_from_above();
    }
}

void Node::_visibility_changed_from_above() {
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* c = _children[i].get();
        // Hidden by its own flag, so neither it nor its subtree changes with the ancestors.
        if (!c->_visible) continue;
        Handle<Node> child(c);
        c->visibility_changed.emit();
        if (child) c->_visibility_changed_from_above();
    }
}

bool Node::is_visible_in_tree() const {
    for (const Node* n = this; n != nullptr; n = n->_parent) {
        if (!n->_visible) return false;
    }
    return true;
}

void Node::queue_free() {
    if (_queued_free) return;
    if (_tree != nullptr) {
        ENGINE_ASSERT(_parent != nullptr, "the root of the tree cannot be freed");
        // Set before the hook and the tree are called, so a repeated call returns early.
        _queued_free = true;
        _parent->on_children_changed();
        _tree->_queue_free(this);
        return;
    }
    ENGINE_ASSERT(_parent != nullptr, "a node without parent is owned by its unique_ptr: reset that instead");
    if (_parent == nullptr) return;
    _queued_free = true;
    _prepare_free();
    // Destroys this object at the end of the scope; no member may be used after it.
    std::unique_ptr<Node> owned = _parent->remove_child(this);
}

// Also runs from the destructor, so shutdown has to cope with repeated calls.
void Node::_prepare_free() {
    _tasks.shutdown();
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->_prepare_free();
}

void Node::add_to_group(std::string_view group) {
    if (is_in_group(group)) return;
    _groups.emplace_back(group);
    // The tree keeps its own list of members per group, which must change together with the node's
    // names.
    if (_tree != nullptr) {
        auto it = _tree->_groups.try_emplace(std::string(group)).first;
        it->second.push_back(this);
    }
}

void Node::remove_from_group(std::string_view group) {
    auto it = std::find(_groups.begin(), _groups.end(), group);
    if (it == _groups.end()) return;
    _groups.erase(it);
    if (_tree != nullptr) {
        auto g = _tree->_groups.find(group);
        if (g != _tree->_groups.end()) std::erase(g->second, this);
    }
}

bool Node::is_in_group(std::string_view group) const {
    return std::find(_groups.begin(), _groups.end(), group) != _groups.end();
}

TimerAwaiter Node::wait_seconds(double seconds, bool ignore_time_scale) {
    ENGINE_ASSERT(_tree != nullptr, "wait_seconds on a node outside the tree");
    return _tree->wait_seconds(seconds, resolved_pause_mode(), ignore_time_scale);
}

FrameAwaiter Node::next_frame() {
    ENGINE_ASSERT(_tree != nullptr, "next_frame on a node outside the tree");
    return _tree->next_frame();
}

void Node::call_deferred(std::function<void()> fn) {
    ENGINE_ASSERT(_tree != nullptr, "call_deferred on a node outside the tree");
    // Holds a handle instead of a bare this, since the node may be freed before the call.
    _tree->call_deferred([self = Handle<Node>(this), fn = std::move(fn)] {
        if (self) fn();
    });
}

std::shared_ptr<Tween> Node::create_tween() {
    ENGINE_ASSERT(_tree != nullptr, "create_tween on a node outside the tree");
    std::shared_ptr<Tween> tween = _tree->create_tween();
    tween->bind_node(this);
    return tween;
}

void Node::_enter_tree(SceneTree* tree) {
    // Set before the hooks, so they can already use the tree.
    _tree = tree;
    tree->_node_entered(this);
    on_enter_tree();
    if (_tree == nullptr) return;  // the hook took it out again
    tree_entered.emit();
    if (_tree == nullptr) return;
    // Children added by the hooks above entered already; the check skips them.
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* c = _children[i].get();
        if (c->_tree == nullptr) c->_enter_tree(tree);
    }
}

// Goes depth first, children before parent. Children are visited even when this node was ready
// before, because new ones may have joined while it was outside the tree.
void Node::_ready() {
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* c = _children[i].get();
        if (c->_tree != nullptr) c->_ready();
    }
    if (_ready_done || _tree == nullptr) return;
    // Set before the hook, so that on_ready runs once even if the hook leads back here.
    _ready_done = true;
    on_ready();
}

void Node::_exit_tree() {
    for (size_t i = _children.size(); i-- > 0;) {
        // Hooks may have removed several children; an index past the end is skipped until it fits
        // again.
        if (i >= _children.size()) continue;
        Node* c = _children[i].get();
        if (c->_tree != nullptr) c->_exit_tree();
    }
    tree_exiting.emit();
    on_exit_tree();
    _tree->_node_exiting(this);
    // Cleared last, since the hooks and the tree's own bookkeeping run while the node still counts
    // as inside.
    _tree = nullptr;
}

}  // namespace engine
