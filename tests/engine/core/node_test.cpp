/*
 * Checks the life of nodes in a SceneTree: hooks, freeing, processing order, pausing, time scale,
 * visibility, groups and deferred calls. Probe nodes write their hooks to a journal and run a
 * callback while they process, which lets a test change the tree in the middle of a frame. A call
 * to tree.step runs one frame: the nodes process first, then the deferred calls run, then queued
 * nodes are freed. The raw pointers in the tests do not own their nodes, which belong to their
 * parent or to the unique_ptr that remove_child returns.
 */
#include "engine/core/node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"

namespace {

using engine::Node;
using engine::SceneTree;

// Writes every hook it receives into a shared journal.
class Probe : public Node {
public:
    // The journal is not owned. It must outlive the probe, because leaving the tree still writes
    // to it.
    Probe(std::string name, std::vector<std::string>* journal) : Node(std::move(name)), _journal(journal) {}
    int processed = 0;
    double last_delta = 0.0;
    std::function<void()> on_process;

protected:
    void on_enter_tree() override { _journal->push_back("enter " + name()); }
    void on_ready() override { _journal->push_back("ready " + name()); }
    void on_exit_tree() override { _journal->push_back("exit " + name()); }
    void process(double delta) override {
        // Counted before the callback runs, so a callback sees processed as 1 in its first frame.
        ++processed;
        last_delta = delta;
        if (on_process) on_process();
    }

private:
    std::vector<std::string>* _journal;
};

TEST(Node, HooksRunParentFirstOnEnterChildrenFirstOnReadyAndExit) {
    std::vector<std::string> journal;  // outlives the tree, which logs exits
    SceneTree tree;
    auto a = std::make_unique<Probe>("a", &journal);
    // emplace_child returns the new child, so the chain puts c below b, while d becomes a second
    // child of a.
    a->emplace_child<Probe>("b", &journal)->emplace_child<Probe>("c", &journal);
    a->emplace_child<Probe>("d", &journal);
    EXPECT_TRUE(journal.empty()) << "nothing happens outside a tree";

    Probe* raw = tree.root().add_child(std::move(a));
    // A node is ready only after everything below it is: c before b, then d, and a last.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "enter b", "enter c", "enter d", "ready c", "ready b",
                                                 "ready d", "ready a"}));
    // The four probes and the root.
    EXPECT_EQ(tree.node_count(), 5u);

    journal.clear();
    std::unique_ptr<Node> back = tree.root().remove_child(raw);
    // The exact reverse of the order of entering.
    EXPECT_EQ(journal, (std::vector<std::string>{"exit d", "exit c", "exit b", "exit a"}));
    EXPECT_EQ(tree.node_count(), 1u);
    EXPECT_FALSE(back->is_inside_tree());

    journal.clear();
    tree.root().add_child(std::move(back));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter a", "enter b", "enter c", "enter d"})) << "ready runs once";
}

TEST(Node, QueueFreeWaitsForTheEndOfTheFrameAndEmptiesHandles) {
    std::vector<std::string> journal;  // outlives the tree, which logs exits
    SceneTree tree;
    auto* parent = tree.root().emplace_child<Probe>("parent", &journal);
    auto* child = parent->emplace_child<Probe>("child", &journal);
    engine::Handle<Probe> parent_handle(parent);
    engine::Handle<Node> child_handle(child);

    bool child_seen_after_free = false;
    // The child frees its own parent, and so itself, while its process is still running. Freeing
    // at once would destroy the callback being executed.
    child->on_process = [&] {
        parent->queue_free();
        parent->queue_free();  // twice is harmless
        child_seen_after_free = child_handle.get() != nullptr;
    };
    tree.step(0.1);
    EXPECT_TRUE(child_seen_after_free) << "freeing is deferred";
    EXPECT_EQ(parent_handle.get(), nullptr);
    EXPECT_EQ(child_handle.get(), nullptr);
    EXPECT_EQ(tree.node_count(), 1u);
    EXPECT_EQ(tree.root().child_count(), 0u);
    // The child leaves the tree before its parent, so the parent's entry is the last.
    EXPECT_EQ(journal.back(), "exit parent");
}

TEST(Node, QueueFreeOutsideTheTreeFreesAtOnce) {
    auto holder = std::make_unique<Node>("holder");
    Node* child = holder->emplace_child<Node>("child");
    engine::Handle<Node> h(child);
    // Outside a tree there is no end of frame to wait for.
    child->queue_free();
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(holder->child_count(), 0u);
}

TEST(Node, NodesAddedDuringAFrameProcessFromTheNextAndRemovedOnesStopAtOnce) {
    std::vector<std::string> journal;  // outlives the tree, which logs exits
    SceneTree tree;
    auto* first = tree.root().emplace_child<Probe>("first", &journal);
    auto* second = tree.root().emplace_child<Probe>("second", &journal);
    Probe* added = nullptr;
    // Keeps the removed node alive, since its counter is still read after the step.
    std::unique_ptr<Node> removed;
    first->on_process = [&] {
        // The callback runs again in the second step and must not add or remove anything then.
        if (added != nullptr) return;
        added = tree.root().emplace_child<Probe>("added", &journal);
        removed = tree.root().remove_child(second);
    };
    tree.step(0.1);
    EXPECT_EQ(first->processed, 1);
    EXPECT_EQ(second->processed, 0);
    EXPECT_EQ(added->processed, 0);
    tree.step(0.1);
    EXPECT_EQ(added->processed, 1);
    EXPECT_EQ(second->processed, 0);
}

TEST(Node, ProcessOrderIsTreeOrderAndMoveChildChangesIt) {
    std::vector<std::string> journal, order;
    SceneTree tree;
    auto* a = tree.root().emplace_child<Probe>("a", &journal);
    auto* a1 = a->emplace_child<Probe>("a1", &journal);
    auto* b = tree.root().emplace_child<Probe>("b", &journal);
    // p is captured by value because the loop variable changes with each round and is gone when
    // the callbacks run.
    for (Probe* p : {a, a1, b}) p->on_process = [&order, p] { order.push_back(p->name()); };
    tree.step(0.1);
    // Parents come before their children, and a whole branch comes before the next sibling.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a1", "b"}));
    order.clear();
    tree.root().move_child(b, 0);
    a->set_processing(false);
    tree.step(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a1"})) << "a node that does not process still lets its children";
    EXPECT_EQ(b->index_in_parent(), 0);
}

TEST(Node, PauseModesAreInheritedAndDecideWhoProcesses) {
    struct Case {
        Node::PauseMode parent;
        Node::PauseMode child;
        bool runs_unpaused;
        bool runs_paused;
    };
    using M = Node::PauseMode;
    // A child set to INHERIT takes its parent's mode, and any other mode overrides the parent. In
    // the first row nobody sets a mode, and the result is the same as for PAUSABLE.
    const Case cases[] = {
        {M::INHERIT, M::INHERIT, true, false},      {M::PAUSABLE, M::INHERIT, true, false},
        {M::ALWAYS, M::INHERIT, true, true},        {M::WHEN_PAUSED, M::INHERIT, false, true},
        {M::ALWAYS, M::PAUSABLE, true, false},      {M::PAUSABLE, M::ALWAYS, true, true},
        {M::PAUSABLE, M::WHEN_PAUSED, false, true}, {M::WHEN_PAUSED, M::ALWAYS, true, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        SceneTree tree;
        auto* parent = tree.root().emplace_child<Probe>("parent", &journal);
        auto* child = parent->emplace_child<Probe>("child", &journal);
        parent->set_pause_mode(c.parent);
        child->set_pause_mode(c.child);
        tree.step(0.1);
        EXPECT_EQ(child->processed, c.runs_unpaused ? 1 : 0) << int(c.parent) << "/" << int(c.child);
        // can_process answers for the current state of the tree, so it is asked again after
        // pausing.
        EXPECT_EQ(child->can_process(), c.runs_unpaused);
        tree.set_paused(true);
        tree.step(0.1);
        // The counter runs on from the first step: ALWAYS above INHERIT ends at 2, WHEN_PAUSED
        // above INHERIT at 1.
        EXPECT_EQ(child->processed, (c.runs_unpaused ? 1 : 0) + (c.runs_paused ? 1 : 0))
            << int(c.parent) << "/" << int(c.child);
        EXPECT_EQ(child->can_process(), c.runs_paused);
        // The resolved mode is always a concrete one, even if no node up to the top sets any.
        EXPECT_NE(child->resolved_pause_mode(), M::INHERIT);
    }
}

TEST(Node, AHeldPauseLastsUntilItsOwnReleaseWhateverElseResumes) {
    std::vector<std::string> journal;
    SceneTree tree;
    auto* p = tree.root().emplace_child<Probe>("p", &journal);
    // A preview over the pause menu: the menu resuming leaves the preview's pause.
    tree.set_paused(true);
    // Holds are counted apart from the set_paused flag, and the tree is paused while either is
    // active. Clearing the flag below therefore leaves the hold in force.
    tree.hold_pause();
    tree.set_paused(false);
    EXPECT_TRUE(tree.paused());
    tree.step(0.1);
    EXPECT_EQ(p->processed, 0);
    // Two holds: one release leaves the other.
    tree.hold_pause();
    tree.release_pause();
    EXPECT_TRUE(tree.paused());
    // The second release ends the last hold. The flag was cleared before, so the tree runs again.
    tree.release_pause();
    EXPECT_FALSE(tree.paused());
    tree.step(0.1);
    EXPECT_EQ(p->processed, 1);
    // A release without a hold lifts nothing that set_paused holds.
    tree.set_paused(true);
    tree.release_pause();
    EXPECT_TRUE(tree.paused());
}

TEST(Node, TimeScaleScalesTheProcessDelta) {
    std::vector<std::string> journal;  // outlives the tree, which logs exits
    SceneTree tree;
    auto* p = tree.root().emplace_child<Probe>("p", &journal);
    tree.set_time_scale(2.0);
    tree.step(0.25);
    // The step of 0.25 is doubled for the nodes, while the unscaled time keeps counting real
    // seconds.
    EXPECT_DOUBLE_EQ(p->last_delta, 0.5);
    EXPECT_DOUBLE_EQ(tree.unscaled_time(), 0.25);
    EXPECT_DOUBLE_EQ(tree.scaled_time(), 0.5);
}

TEST(Node, VisibilityInTreeAndItsChangesReachVisibleDescendantsOnly) {
    SceneTree tree;
    Node* a = tree.root().emplace_child<Node>("a");
    Node* b = a->emplace_child<Node>("b");
    Node* hidden = a->emplace_child<Node>("hidden");
    Node* under_hidden = hidden->emplace_child<Node>("under_hidden");
    hidden->hide();
    int a_changes = 0, b_changes = 0, under_hidden_changes = 0;
    // Declared after the counters, so it is destroyed before the variables that its callbacks
    // refer to.
    engine::ConnectionList connections;
    connections += a->visibility_changed.connect([&] { ++a_changes; });
    connections += b->visibility_changed.connect([&] { ++b_changes; });
    connections += under_hidden->visibility_changed.connect([&] { ++under_hidden_changes; });

    a->set_visible(false);
    // Setting the same value again must not signal a second time.
    a->set_visible(false);
    EXPECT_EQ(a_changes, 1);
    EXPECT_EQ(b_changes, 1);
    // This node was already invisible through its own parent, so hiding a changes nothing for it.
    EXPECT_EQ(under_hidden_changes, 0);
    EXPECT_FALSE(b->is_visible_in_tree());
    // The node's own flag is untouched; only the answer for the whole tree changed.
    EXPECT_TRUE(b->visible());

    b->hide();  // below a hidden parent: nothing visible changes
    EXPECT_EQ(b_changes, 1);
    a->show();
    // b was hidden itself in the meantime, so showing a does not bring it back and no signal is
    // sent.
    EXPECT_EQ(b_changes, 1);
    EXPECT_FALSE(b->is_visible_in_tree());
    EXPECT_FALSE(under_hidden->is_visible_in_tree());
    hidden->show();
    // Now every node above it is visible, and it signals for the first time.
    EXPECT_EQ(under_hidden_changes, 1);
    EXPECT_TRUE(under_hidden->is_visible_in_tree());
}

TEST(Node, GroupsFollowTheTree) {
    SceneTree tree;
    auto owned = std::make_unique<Node>("a");
    // Joined before entering the tree; the tree lists the node once it is added.
    owned->add_to_group("enemies");
    Node* a = tree.root().add_child(std::move(owned));
    Node* b = tree.root().emplace_child<Node>("b");
    b->add_to_group("enemies");
    // Joining twice still lists the node once.
    b->add_to_group("enemies");
    EXPECT_EQ(tree.nodes_in_group("enemies"), (std::vector<Node*>{a, b}));

    std::vector<std::string> called;
    tree.call_group("enemies", [&](Node& n) {
        called.push_back(n.name());
        // Called for a first, this takes b out of the group during the call. b is then skipped, so
        // membership counts at the moment of each call, not at the start.
        if (&n == a) b->remove_from_group("enemies");
    });
    EXPECT_EQ(called, std::vector<std::string>{"a"});

    std::unique_ptr<Node> out = tree.root().remove_child(a);
    EXPECT_TRUE(tree.nodes_in_group("enemies").empty());
    EXPECT_TRUE(out->is_in_group("enemies")) << "membership is kept outside the tree";
    tree.root().add_child(std::move(out));
    // Only a is back, since b left the group during the call above.
    EXPECT_EQ(tree.nodes_in_group("enemies").size(), 1u);
    EXPECT_TRUE(tree.nodes_in_group("nobody").empty());
}

TEST(Node, DeferredCallsRunAtTheEndOfTheFrameUnlessTheirNodeIsFreed) {
    std::vector<std::string> journal;
    SceneTree tree;
    auto* a = tree.root().emplace_child<Probe>("a", &journal);
    auto* b = tree.root().emplace_child<Probe>("b", &journal);
    a->on_process = [&] {
        // Process runs again in the second step. By then b is freed, so the callback must not
        // touch it.
        if (a->processed > 1) return;
        a->call_deferred([&] {
            journal.push_back("deferred a");
            // Queued while the deferred calls are running, it still runs in the same frame, after
            // those already waiting.
            tree.call_deferred([&] { journal.push_back("chained"); });
        });
        b->call_deferred([&] { journal.push_back("deferred b"); });
        // The free only takes effect at the end of the frame, so b still processes and its
        // deferred call still runs.
        b->queue_free();
        journal.push_back("processed a");
    };
    b->on_process = [&] { journal.push_back("processed b"); };
    // Drops the entries from entering the tree, so that only the frame itself is compared.
    journal.clear();
    tree.step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"processed a", "processed b", "deferred a", "deferred b", "chained",
                                                 "exit b"}));
    journal.clear();
    a->call_deferred([&] { journal.push_back("late"); });
    a->queue_free();
    tree.step(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late", "exit a"})) << "the calls run before the frees";
}

TEST(Node, FindChildByName) {
    Node root("root");
    Node* a = root.emplace_child<Node>("a");
    Node* deep = a->emplace_child<Node>("deep");
    EXPECT_EQ(root.find_child("a"), a);
    // Without the second argument only direct children are searched; with true the search goes
    // down the whole branch.
    EXPECT_EQ(root.find_child("deep"), nullptr);
    EXPECT_EQ(root.find_child("deep", true), deep);
    EXPECT_TRUE(root.is_ancestor_of(deep));
    EXPECT_FALSE(deep->is_ancestor_of(&root));
}

}  // namespace
