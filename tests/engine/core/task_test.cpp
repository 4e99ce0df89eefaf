/*
 * Exercises coroutine tasks that wait on signals, on timers and on other tasks, and the many ways
 * such a wait can be cut short. A task list, a node or the tree owns a started task, runs it up to
 * its first wait and drops it when it ends. Cancelling destroys the suspended coroutine frame, so
 * the tests place guard objects in the frame and read their flags afterwards. A wait ends either
 * by resuming the task or, when its owner or the thing it waits for goes away, by cancelling it.
 */
#include "engine/core/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal_awaiter.h"
#include "engine/core/task_list.h"

namespace {

using engine::Node;
using engine::SceneTree;
using engine::Signal;
using engine::Task;

// Sets a flag when the coroutine frame holding it is destroyed.
struct Guard {
    // Points to a flag in the test body, which outlives the frame and can be read once the frame
    // is gone.
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

TEST(Task, SignalResumesInsideEmitWithItsArguments) {
    engine::TaskList tasks;
    Signal<int, std::string> announced;
    std::vector<std::string> journal;
    // The lambda captures nothing and takes its data as parameters. The closure is a temporary
    // that dies at the end of this statement, while parameters are kept in the coroutine frame and
    // stay usable after a wait.
    tasks.start([](Signal<int, std::string>& s, std::vector<std::string>& j) -> Task<> {
        j.push_back("waiting");
        auto [n, text] = co_await s;
        j.push_back("got " + std::to_string(n) + " " + text);
        co_await s;  // waits for the next emit, not this one
        j.push_back("second");
    }(announced, journal));
    EXPECT_EQ(journal, std::vector<std::string>{"waiting"}) << "a task runs at once up to its first wait";
    EXPECT_EQ(tasks.size(), 1u);

    announced.emit(7, "up");
    EXPECT_EQ(journal.back(), "got 7 up") << "resumed inside emit";
    // The one connection is the second co_await, made while the first emit was still running.
    EXPECT_EQ(announced.connection_count(), 1u);
    announced.emit(8, "again");
    EXPECT_EQ(journal.back(), "second");
    EXPECT_EQ(tasks.size(), 0u) << "a finished task leaves its list";
    EXPECT_EQ(announced.connection_count(), 0u);
}

TEST(Task, SingleArgumentSignalGivesTheValue) {
    engine::TaskList tasks;
    Signal<int> s;
    int got = 0;
    tasks.start([](Signal<int>& sig, int& out) -> Task<> { out = co_await sig; }(s, got));
    s.emit(42);
    EXPECT_EQ(got, 42);
}

TEST(Task, FreeingTheNodeCancelsItsTaskMidAwaitAndRunsItsGuards) {
    SceneTree tree;
    Node* owner = tree.root().emplace_child<Node>("owner");
    Signal<> go;
    bool guard_ran = false, resumed = false;
    owner->start([](Signal<>& s, bool& guard, bool& after) -> Task<> {
        Guard g{&guard};
        co_await s;
        after = true;
    }(go, guard_ran, resumed));
    EXPECT_EQ(owner->task_count(), 1u);
    EXPECT_EQ(go.connection_count(), 1u);

    owner->queue_free();
    EXPECT_FALSE(guard_ran) << "nothing happens before the end of the frame";
    // The queued free takes effect within this step, and the node's task is cancelled with it.
    tree.step(1.0 / 60);
    EXPECT_TRUE(guard_ran);
    EXPECT_EQ(go.connection_count(), 0u);
    go.emit();  // would touch the freed frame if it were still connected
    EXPECT_FALSE(resumed);
}

TEST(Task, TaskAwaitingASignalWhoseOwnerDiesIsCancelled) {
    struct Announcer {
        Signal<int> done;
    };
    SceneTree tree;
    Node* listener = tree.root().emplace_child<Node>("listener");
    auto announcer = std::make_unique<Announcer>();
    bool guard_ran = false, resumed = false;
    listener->start([](Announcer& a, bool& guard, bool& after) -> Task<> {
        Guard g{&guard};
        co_await a.done;
        after = true;
    }(*announcer, guard_ran, resumed));

    // Destroying the signal cancels the waiting task on the spot, with no tree step needed.
    announcer.reset();
    EXPECT_TRUE(guard_ran);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(listener->task_count(), 0u) << "cancelled, not left waiting forever";
}

TEST(Task, DisconnectAllCancelsWaitersButPlainSlotsJustDrop) {
    engine::TaskList tasks;
    Signal<> s;
    int plain = 0;
    engine::Connection c = s.connect([&] { ++plain; });
    bool guard_ran = false;
    tasks.start([](Signal<>& sig, bool& guard) -> Task<> {
        Guard g{&guard};
        co_await sig;
    }(s, guard_ran));
    // The waiter's frame is destroyed inside this call. The plain slot has nothing to be told, so
    // it is removed without being run.
    s.disconnect_all();
    EXPECT_TRUE(guard_ran);
    EXPECT_EQ(tasks.size(), 0u);
    s.emit();
    EXPECT_EQ(plain, 0);
}

// The signal is held by reference and must outlive the wait, while base is copied into the frame.
// With base 10 and an emit of 5 the result is 15.
Task<int> add_later(Signal<int>& s, int base) {
    int v = co_await s;
    co_return base + v;
}

Task<std::string> fails() {
    throw std::runtime_error("broken");
    // Never reached, but its presence makes the function a coroutine, so the exception travels
    // through the task to whoever awaits it instead of leaving the plain call.
    co_return "";
}

TEST(Task, AwaitingAChildTaskGivesItsResultAndItsException) {
    engine::TaskList tasks;
    Signal<int> s;
    std::vector<std::string> journal;
    tasks.start([](Signal<int>& sig, std::vector<std::string>& j) -> Task<> {
        int total = co_await add_later(sig, 10);
        j.push_back("total " + std::to_string(total));
        try {
            co_await fails();
        } catch (const std::runtime_error& e) {
            j.push_back(std::string("caught ") + e.what());
        }
    }(s, journal));
    EXPECT_TRUE(journal.empty());
    // A single emit drives the whole rest: the child resumes and returns 15, the parent goes on,
    // awaits the failing task, catches its exception and ends.
    s.emit(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"total 15", "caught broken"}));
    EXPECT_EQ(tasks.size(), 0u);
}

TEST(Task, CancellingTheParentDestroysTheAwaitedChild) {
    engine::TaskList tasks;
    Signal<int> s;
    bool parent_guard = false, child_guard = false;
    tasks.start([](Signal<int>& sig, bool& pg, bool& cg) -> Task<> {
        Guard g{&pg};
        auto child = [](Signal<int>& inner, bool& guard) -> Task<int> {
            Guard g2{&guard};
            co_return co_await inner;
        };
        // The child task is a temporary inside the parent's frame, so destroying that frame
        // destroys the child's frame too, and with it the child's connection to the signal.
        co_await child(sig, cg);
    }(s, parent_guard, child_guard));
    tasks.cancel_all();
    EXPECT_TRUE(parent_guard);
    EXPECT_TRUE(child_guard);
    EXPECT_EQ(s.connection_count(), 0u);
}

TEST(Task, UncaughtExceptionOfAStartedTaskIsLogged) {
    // Must exist before start(), because the task throws while start() is still running it.
    engine::log::Capture capture;
    engine::TaskList tasks;
    tasks.start([]() -> Task<> {
        throw std::runtime_error("lost");
        co_return;
    }());
    EXPECT_EQ(tasks.size(), 0u);
    EXPECT_TRUE(capture.contains("lost"));
}

TEST(Task, ShutDownListRefusesNewTasks) {
    engine::TaskList tasks;
    tasks.shutdown();
    bool ran = false;
    // Calling the lambda just creates the coroutine; its body runs when a list starts it. A
    // refusing list therefore leaves the flag untouched.
    tasks.start([](bool& r) -> Task<> {
        r = true;
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
    EXPECT_EQ(tasks.size(), 0u);
}

TEST(Task, GuardsMayStillUseTheNodeAndItsChildrenWhenCancelled) {
    struct Counter : Node {
        int value = 0;
    };
    SceneTree tree;
    auto* owner = tree.root().emplace_child<Counter>();
    auto* child = owner->emplace_child<Counter>();
    Signal<> never;
    owner->start([](Counter& self, Counter& kid, Signal<>& s) -> Task<> {
        // The destructor writes to both nodes when the frame is destroyed. Since value belongs to
        // the derived type, the cancel has to come before the owner's Counter part and its child
        // are torn down.
        struct Touch {
            Counter& a;
            Counter& b;
            ~Touch() { a.value = b.value = 99; }  // ASan would catch a use after free
        } touch{self, kid};
        co_await s;
    }(*owner, *child, never));
    owner->queue_free();
    tree.step(0.1);
    EXPECT_EQ(tree.root().child_count(), 0u);
}

TEST(Task, TaskThatFreesItsOwnNodeAtOnceIsCancelledWhenItSuspends) {
    SceneTree tree;
    Node* owner = tree.root().emplace_child<Node>("owner");
    bool guard_ran = false, after_wait = false;
    owner->start([](SceneTree& t, Node* self, bool& guard, bool& after) -> Task<> {
        Guard g{&guard};
        std::unique_ptr<Node> gone = t.root().remove_child(self);
        // Destroys the node while its own task is executing. The frame cannot be freed under
        // running code, so it lives on until the next suspension.
        gone.reset();
        // The cancel lands here: the guard has run by the time start() returns, before the tree
        // makes any step.
        co_await t.next_frame();
        after = true;
    }(tree, owner, guard_ran, after_wait));
    EXPECT_TRUE(guard_ran);
    tree.step(0.1);
    EXPECT_FALSE(after_wait);
    EXPECT_EQ(tree.root().child_count(), 0u);
}

// The four wake-ups are checked against unscaled time, with steps of 0.25. Two steps end the first
// wait at 0.5. At scale 2 one step counts as 0.5, which ends the second at 0.75. The third ignores
// the scale and needs four steps, up to 1.75, and the frame wait adds one more for 2.0. Each new
// wait begins inside the step that ended the last one and gets no share of it.
TEST(Task, TimersCountFromTheNextFrameInScaledTime) {
    SceneTree tree;
    Node* owner = tree.root().emplace_child<Node>("owner");
    std::vector<double> woke;
    owner->start([](Node& n, SceneTree& t, std::vector<double>& w) -> Task<> {
        co_await n.wait_seconds(0.5);
        w.push_back(t.unscaled_time());
        co_await n.wait_seconds(0.5);
        w.push_back(t.unscaled_time());
        co_await n.wait_seconds(1.0, true);  // ignores the time scale
        w.push_back(t.unscaled_time());
        co_await n.next_frame();
        w.push_back(t.unscaled_time());
    }(*owner, tree, woke));
    for (int i = 0; i < 2; ++i) tree.step(0.25);
    ASSERT_EQ(woke.size(), 1u);
    EXPECT_DOUBLE_EQ(woke[0], 0.5);
    tree.set_time_scale(2.0);
    tree.step(0.25);
    ASSERT_EQ(woke.size(), 2u);
    EXPECT_DOUBLE_EQ(woke[1], 0.75);
    for (int i = 0; i < 4; ++i) tree.step(0.25);
    ASSERT_EQ(woke.size(), 3u);
    EXPECT_DOUBLE_EQ(woke[2], 1.75);
    tree.step(0.25);
    ASSERT_EQ(woke.size(), 4u);
    EXPECT_DOUBLE_EQ(woke[3], 2.0);
}

TEST(Task, TimersFollowThePauseModeOfTheirNode) {
    SceneTree tree;
    Node* pausable = tree.root().emplace_child<Node>("pausable");
    Node* always = tree.root().emplace_child<Node>("always");
    Node* menu = tree.root().emplace_child<Node>("menu");
    always->set_pause_mode(Node::PauseMode::ALWAYS);
    menu->set_pause_mode(Node::PauseMode::WHEN_PAUSED);
    std::vector<std::string> woke;
    for (Node* n : {pausable, always, menu}) {
        n->start([](Node& node, std::vector<std::string>& w) -> Task<> {
            co_await node.wait_seconds(0.5);
            w.push_back(node.name());
        }(*n, woke));
    }
    // The paused step of 0.5 is long enough for all three timers, but the pausable node's timer
    // does not count it.
    tree.set_paused(true);
    tree.step(0.5);
    EXPECT_EQ(woke, (std::vector<std::string>{"always", "menu"}));
    tree.set_paused(false);
    // Half of the wait passes and nothing more wakes, which shows that no paused time was credited
    // to the remaining timer.
    tree.step(0.25);
    EXPECT_EQ(woke.size(), 2u);
    tree.step(0.25);
    EXPECT_EQ(woke.back(), "pausable");
    EXPECT_EQ(tree.waiting_timer_count(), 0u);
}

TEST(Task, DestroyingTheTreeCancelsTasksOfOtherListsWaitingOnIt) {
    // Declared outside the block so that it outlives the tree. Its task has 9 seconds left to wait
    // when the tree is destroyed, and that alone cancels it.
    engine::TaskList outside;
    bool guard_ran = false, resumed = false;
    {
        SceneTree tree;
        outside.start([](SceneTree& t, bool& guard, bool& after) -> Task<> {
            Guard g{&guard};
            co_await t.wait_seconds(10.0);
            after = true;
        }(tree, guard_ran, resumed));
        tree.step(1.0);
    }
    EXPECT_TRUE(guard_ran);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(outside.size(), 0u);
}

TEST(Task, TreeOwnedTaskRunsAndEnds) {
    SceneTree tree;
    int frames = 0;
    tree.start([](SceneTree& t, int& f) -> Task<> {
        for (int i = 0; i < 3; ++i) {
            co_await t.next_frame();
            ++f;
        }
    }(tree, frames));
    // Two steps more than the task needs, so a task that failed to end after its third frame would
    // show up in the count.
    for (int i = 0; i < 5; ++i) tree.step(0.1);
    EXPECT_EQ(frames, 3);
}

}  // namespace
