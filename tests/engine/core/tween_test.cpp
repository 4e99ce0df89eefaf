/*
 * Drives tweens, which change values over time in a sequence of steps, and a node timer. Some
 * tweens are stepped by hand, where step() returns whether the tween has more to do; others are
 * made by a tree or a node and advance with tree.step(). Steps added plainly run one after
 * another, while parallel() adds to the current one. The tests check values, times and signals,
 * and then how pausing, killing, looping, time scaling and the node's life affect a tween and the
 * tasks that wait on it.
 */
#include "engine/core/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal_awaiter.h"
#include "engine/core/timer.h"
#include "engine/core/vector2.h"

namespace {

using engine::Color;
using engine::Node;
using engine::SceneTree;
using engine::Task;
using engine::Tween;
using engine::Vector2;

// 1/64 s frames add up exactly, so frame counts can be checked precisely.
constexpr double FRAME = 1.0 / 64;

// Its fields are handed to tweens by reference and written on later steps, so the node has to
// outlive the animation or end it.
struct Sprite : Node {
    Vector2 position;
    Color modulate = Color::white();
    float alpha = 1.0f;
};

TEST(Tween, SequenceWithAParallelBranchEndsAtTheSumOfItsLongestSteps) {
    SceneTree tree;
    auto* sprite = tree.root().emplace_child<Sprite>();
    double moved_at = -1, faded_at = -1, ended_at = -1, finished_at = -1;
    auto tween = sprite->create_tween();
    // The timeline is 0 to 1 s for the move, then a group starting at 1 s: the colour takes 0.5 s,
    // the callback comes at 1.25 s and alpha takes 1.5 s. The last callback waits for the longest
    // of these and comes at 1 + 1.5 = 2.5 s.
    tween->property(sprite->position, Vector2{64, 0}, 1.0);
    tween->callback([&] { moved_at = tree.scaled_time(); });
    tween->property(sprite->modulate, Color(1, 0, 0, 1), 0.5);
    tween->parallel().property(sprite->alpha, 0.0f, 1.5);
    tween->parallel().callback([&] { faded_at = tree.scaled_time(); }).set_delay(0.25);
    tween->callback([&] { ended_at = tree.scaled_time(); });
    engine::Connection c = tween->finished.connect([&] { finished_at = tree.scaled_time(); });

    // 32 frames of 1/64 s are 0.5 s, half of the move, so x is 32.
    for (int i = 0; i < 32; ++i) tree.step(FRAME);
    EXPECT_TRUE(sprite->position.is_equal_approx({32, 0}));
    for (int i = 0; i < 32; ++i) tree.step(FRAME);
    EXPECT_EQ(sprite->position, (Vector2{64, 0}));
    EXPECT_DOUBLE_EQ(moved_at, 1.0);
    EXPECT_FLOAT_EQ(sprite->alpha, 1.0f) << "the parallel step has not begun";

    for (int i = 0; i < 32; ++i) tree.step(FRAME);
    EXPECT_EQ(sprite->modulate, Color(1, 0, 0, 1));
    // At 1.5 s the fade has run 0.5 s of its 1.5 s, so a third of alpha is gone.
    EXPECT_NEAR(sprite->alpha, 2.0f / 3.0f, 1e-6);
    EXPECT_DOUBLE_EQ(faded_at, 1.25);
    EXPECT_LT(ended_at, 0.0);
    // Brings the total to 159 frames, one short of the 160 that make 2.5 s.
    for (int i = 0; i < 63; ++i) tree.step(FRAME);
    EXPECT_LT(ended_at, 0.0) << "the longest branch of the parallel step holds the sequence";
    tree.step(FRAME);
    EXPECT_FLOAT_EQ(sprite->alpha, 0.0f);
    EXPECT_DOUBLE_EQ(ended_at, 2.5);
    EXPECT_DOUBLE_EQ(finished_at, 2.5);
    EXPECT_FALSE(tween->is_valid());
    EXPECT_EQ(tree.tween_count(), 0u);
}

TEST(Tween, TimeLeftOverByOneStepCarriesIntoTheNext) {
    Tween tween;  // driven by hand, outside any tree
    double a = 0, b = 0;
    tween.property(a, 1.0, 1.0);
    tween.property(b, 10.0, 1.0);
    tween.step(0.75);
    tween.step(0.75);  // 0.25 s finish a, 0.5 s go to b
    EXPECT_DOUBLE_EQ(a, 1.0);
    EXPECT_DOUBLE_EQ(b, 5.0);
    // b has run 0.75 s of its 1 s here, so the tween still reports work to do; the next step ends
    // it.
    EXPECT_TRUE(tween.step(0.25));
    EXPECT_FALSE(tween.step(0.25));
    EXPECT_DOUBLE_EQ(b, 10.0);
    EXPECT_DOUBLE_EQ(tween.elapsed_time(), 2.0);
}

TEST(Tween, EasingFromRelativeDelayAndMethodTweeners) {
    Tween tween;
    // Set on the tween before any step is added, these become the defaults of the steps below. The
    // one that sets LINEAR overrides the transition for itself.
    tween.set_transition(engine::Easing::Transition::QUAD).set_ease(engine::Easing::Mode::IN);
    double eased = 0, relative = 5, delayed = 0;
    std::vector<int> calls;
    tween.property(eased, 4.0, 1.0);
    // The target is an offset from the value at the start, so this runs from 5 to 7 and not from 5
    // to 2.
    tween.parallel().property(relative, 2.0, 1.0).as_relative();
    tween.parallel()
        .property(delayed, 1.0, 0.5)
        .from(-1.0)
        .set_delay(0.5)
        .set_transition(engine::Easing::Transition::LINEAR);
    tween.parallel().method<int>([&](const int& v) { calls.push_back(v); }, 0, 10, 1.0);
    tween.step(0.25);
    EXPECT_DOUBLE_EQ(eased, 4.0 * 0.0625);
    EXPECT_DOUBLE_EQ(relative, 5.0 + 2.0 * 0.0625);
    EXPECT_DOUBLE_EQ(delayed, 0.0) << "untouched during its delay";
    // The clock stands at 0.75 s. The delayed step has run 0.25 s of its 0.5 s, and linear motion
    // puts it midway, at 0.
    tween.step(0.5);
    EXPECT_DOUBLE_EQ(delayed, 0.0) << "halfway from -1 to 1";
    EXPECT_EQ(calls.back(), 6) << "10 * 0.75^2 = 5.625 rounds to 6";
    tween.step(0.25);
    EXPECT_DOUBLE_EQ(relative, 7.0);
    EXPECT_DOUBLE_EQ(delayed, 1.0);
    EXPECT_EQ(calls.back(), 10);
}

TEST(Tween, LoopsRepeatAndReportEachLoop) {
    Tween tween;
    int ticks = 0, finishes = 0;
    std::vector<int> loops;
    tween.interval(0.25);
    tween.callback([&] { ++ticks; });
    tween.set_loops(3);
    engine::ConnectionList connections;
    connections += tween.loop_finished.connect([&](int n) { loops.push_back(n); });
    connections += tween.finished.connect([&] { ++finishes; });
    // One step of 0.5 s holds two whole loops of 0.25 s, and both have to run their callback.
    tween.step(0.5);
    EXPECT_EQ(ticks, 2);
    tween.step(0.2);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(tween.step(0.05));
    EXPECT_EQ(ticks, 3);
    // The third loop is the last one and is reported by finished instead of loop_finished.
    EXPECT_EQ(loops, (std::vector<int>{1, 2}));
    EXPECT_EQ(finishes, 1);
}

TEST(Tween, EndlessLoopThatTakesNoTimeStops) {
    engine::log::Capture capture;
    Tween tween;
    int calls = 0;
    tween.callback([&] { ++calls; });
    // Zero means loop without end. As the callback takes no time, one step could repeat it
    // forever, so the tween has to notice this after the first pass and stop.
    tween.set_loops(0);
    EXPECT_FALSE(tween.step(0.1));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.contains("takes no time"));
}

TEST(Tween, EmptyTweenFinishesAtOnce) {
    Tween tween;
    int finishes = 0;
    engine::Connection c = tween.finished.connect([&] { ++finishes; });
    // Even a step of no length ends a tween with nothing to do, and finished is still emitted.
    EXPECT_FALSE(tween.step(0.0));
    EXPECT_EQ(finishes, 1);
}

TEST(Tween, KilledTweenStopsAndCancelsWhoAwaitsIt) {
    SceneTree tree;
    Node* owner = tree.root().emplace_child<Node>();
    double value = 0;
    auto tween = tree.create_tween();
    tween->property(value, 1.0, 1.0);
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    };
    bool guard_ran = false, resumed = false;
    // The shared_ptr is passed by value, so the frame shares ownership and the signal it waits on
    // cannot vanish with the caller's pointer.
    owner->start([](std::shared_ptr<Tween> t, bool& guard, bool& after) -> Task<> {
        Guard g{&guard};
        co_await t->finished;
        after = true;
    }(tween, guard_ran, resumed));
    tree.step(0.25);
    tree.step(0.25);
    // The waiting task is cancelled inside this call, not resumed, since the tween did not reach
    // its end. The value stays at 0.5, where two steps of 0.25 left it.
    tween->kill();
    EXPECT_TRUE(guard_ran);
    EXPECT_FALSE(resumed);
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(value, 0.5);
    EXPECT_EQ(tree.tween_count(), 0u);
}

TEST(Tween, TaskAwaitsTheEndOfATween) {
    SceneTree tree;
    auto* sprite = tree.root().emplace_child<Sprite>();
    std::vector<double> journal;
    sprite->start([](Sprite& s, SceneTree& t, std::vector<double>& j) -> Task<> {
        auto tween = s.create_tween();
        tween->property(s.alpha, 0.0f, 0.5);
        // Ends in frame 32, at 0.5 s; the 0.25 s wait then takes 16 more frames and ends at 0.75
        // s.
        co_await tween->finished;
        j.push_back(t.scaled_time());
        co_await s.wait_seconds(0.25);
        j.push_back(t.scaled_time());
    }(*sprite, tree, journal));
    for (int i = 0; i < 80; ++i) tree.step(FRAME);
    // The wait begins inside frame 32, so it counts from frame 33 on.
    EXPECT_EQ(journal, (std::vector<double>{0.5, 0.75}));
}

TEST(Tween, WaitOnAFinishedTweenGoesOnAndOnAKilledOneCancels) {
    SceneTree tree;
    Node* owner = tree.root().emplace_child<Node>();
    double v = 0;
    auto finished = tree.create_tween();
    finished->property(v, 1.0, 0.25);
    tree.step(0.25);
    ASSERT_FALSE(finished->is_valid());
    auto killed = tree.create_tween();
    killed->property(v, 2.0, 1.0);
    killed->kill();
    std::vector<std::string> journal;
    struct Guard {
        std::vector<std::string>* j;
        ~Guard() { j->push_back("guard"); }
    };
    // The whole journal is written before start() returns, as no tree step follows. The first wait
    // passes straight through; the second destroys the frame, and the guard's entry proves the
    // task was not merely left suspended.
    owner->start([](std::shared_ptr<Tween> done, std::shared_ptr<Tween> dead, std::vector<std::string>& j) -> Task<> {
        Guard g{&j};
        co_await done->wait();
        j.push_back("after finished");
        co_await dead->wait();
        j.push_back("after killed");
    }(finished, killed, journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"after finished", "guard"}));
    EXPECT_EQ(owner->task_count(), 0u);
}

TEST(Tween, BoundTweenWaitsWhileItsNodeIsOutOfTheTree) {
    SceneTree tree;
    auto* sprite = tree.root().emplace_child<Sprite>();
    auto tween = sprite->create_tween();
    tween->property(sprite->alpha, 0.0f, 1.0);
    tree.step(0.25);
    // Holding the returned pointer keeps the node alive outside the tree. The tween pauses rather
    // than dies, so the next step changes nothing and alpha goes on from 0.75 once the node is
    // back.
    std::unique_ptr<Node> out = tree.root().remove_child(sprite);
    tree.step(0.25);
    EXPECT_FLOAT_EQ(sprite->alpha, 0.75f);
    tree.root().add_child(std::move(out));
    tree.step(0.25);
    EXPECT_FLOAT_EQ(sprite->alpha, 0.5f);
}

TEST(Tween, TweenMadeDuringAFrameStartsWithTheNext) {
    struct Fader : Sprite {
        void process(double) override {
            // The flag limits this to one tween; a new one every frame would compete for the same
            // field.
            if (!made) create_tween()->property(alpha, 0.0f, 1.0);
            made = true;
        }
        bool made = false;
    };
    SceneTree tree;
    auto* fader = tree.root().emplace_child<Fader>();
    tree.step(0.25);
    // The tween was made during this frame's process() and gets none of its 0.25 s.
    EXPECT_FLOAT_EQ(fader->alpha, 1.0f);
    tree.step(0.25);
    EXPECT_FLOAT_EQ(fader->alpha, 0.75f);
}

TEST(Tween, BoundTweenDiesWithItsNodeAndItsWaitersAreCancelled) {
    SceneTree tree;
    auto* sprite = tree.root().emplace_child<Sprite>();
    Node* watcher = tree.root().emplace_child<Node>();
    int sets = 0;
    auto tween = sprite->create_tween();
    // Passing a getter and a setter lets the test count every write, whatever value is written.
    tween->property<float>([&] { return 0.0f; }, [&](const float&) { ++sets; }, 1.0f, 1.0);
    bool cancelled = false;
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    };
    watcher->start([](std::shared_ptr<Tween> t, bool& flag) -> Task<> {
        Guard g{&flag};
        co_await t->finished;
    }(tween, cancelled));
    tree.step(0.1);
    tree.step(0.1);
    const int before = sets;
    EXPECT_GT(before, 0);
    sprite->queue_free();
    tree.step(0.1);
    EXPECT_TRUE(cancelled) << "cancelled in the frame the node was freed";
    EXPECT_FALSE(tween->is_valid());
    tree.step(0.1);
    EXPECT_EQ(sets, before + 1) << "the last frame of the node still animated it, then nothing";
}

TEST(Tween, PauseModesOfTweens) {
    SceneTree tree;
    Node* menu = tree.root().emplace_child<Node>();
    menu->set_pause_mode(Node::PauseMode::ALWAYS);
    double game = 0, in_menu = 0, forced = 0, unscaled = 0;
    tree.create_tween()->property(game, 1.0, 1.0);
    menu->create_tween()->property(in_menu, 1.0, 1.0);
    tree.create_tween()->set_pause_mode(Node::PauseMode::ALWAYS).property(forced, 1.0, 1.0);
    tree.create_tween()->set_ignore_time_scale().set_pause_mode(Node::PauseMode::ALWAYS).property(unscaled, 1.0, 1.0);
    // A step of no length moves no value, so the amounts below come from the later steps alone.
    tree.step(0.0);
    tree.set_paused(true);
    tree.set_time_scale(0.5);
    // At scale 0.5 this step is worth 0.25 s to the tweens that run while paused, and the full 0.5
    // s to the one that ignores the scale.
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(game, 0.0);
    EXPECT_DOUBLE_EQ(in_menu, 0.25) << "follows its node, and the time scale";
    EXPECT_DOUBLE_EQ(forced, 0.25);
    EXPECT_DOUBLE_EQ(unscaled, 0.5);
    tree.set_paused(false);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(game, 0.25);
}

TEST(Tween, PausedTweenKeepsItsPlaceAndSpeedScaleSpeedsItUp) {
    Tween tween;
    double v = 0;
    tween.property(v, 1.0, 1.0);
    tween.set_speed_scale(2.0);
    tween.step(0.25);
    EXPECT_DOUBLE_EQ(v, 0.5);
    tween.pause();
    // A paused tween still returns true, because it is not finished, and the 10 s are dropped
    // rather than saved up for play().
    EXPECT_TRUE(tween.step(10.0));
    EXPECT_DOUBLE_EQ(v, 0.5);
    tween.play();
    // At double speed 0.25 s counts as 0.5 s, exactly the half that was left.
    EXPECT_FALSE(tween.step(0.25));
    EXPECT_DOUBLE_EQ(v, 1.0);
}

TEST(Timer, RepeatsOrFiresOnceFollowingItsNode) {
    SceneTree tree;
    auto* repeating = tree.root().emplace_child<engine::Timer>(0.5);
    auto* once = tree.root().emplace_child<engine::Timer>(0.25, true);
    once->set_pause_mode(Node::PauseMode::ALWAYS);
    int repeats = 0, onces = 0;
    engine::ConnectionList connections;
    connections += repeating->timeout.connect([&] { ++repeats; });
    connections += once->timeout.connect([&] { ++onces; });
    repeating->start_timer();
    once->start_timer();
    // Eight steps make 2 s: the repeating timer fires every 0.5 s, four times, while the single
    // one fires at 0.25 s and stops.
    for (int i = 0; i < 8; ++i) tree.step(0.25);
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(onces, 1);
    EXPECT_TRUE(once->is_stopped());
    tree.set_paused(true);
    // A stopped timer can be started again. It fires in the first paused step because of its pause
    // mode, and the second step adds nothing.
    once->start_timer();
    tree.step(0.25);
    tree.step(0.25);
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(onces, 2);
    // The fourth timeout fell exactly on the last unpaused step, so a full period was left and the
    // pause froze it there.
    EXPECT_DOUBLE_EQ(repeating->time_left(), 0.5);
}

}  // namespace
