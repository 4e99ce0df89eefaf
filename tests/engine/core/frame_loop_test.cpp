/*
 * Drives a SceneTree through FrameLoop with a manual clock, so that seconds of animation pass
 * without waiting. A tick takes the time since the last one, limits it and steps the tree by it.
 */
#include "engine/core/frame_loop.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal_awaiter.h"
#include "engine/core/tween.h"

namespace {

TEST(FrameLoop, StepsTheTreeByTheClockAndClampsStalls) {
    engine::Clock clock = engine::Clock::manual();
    engine::SceneTree tree;
    engine::FrameLoop loop(tree, clock);
    clock.advance(0.1);
    EXPECT_DOUBLE_EQ(loop.tick(), 0.1);
    EXPECT_DOUBLE_EQ(loop.tick(), 0.0) << "no time passed";
    clock.advance(5.0);
    // The 5 second stall is cut to 0.25. The tick of length 0 still counts as a frame, so there
    // are 3 frames and 0.1 + 0 + 0.25 = 0.35 seconds.
    EXPECT_DOUBLE_EQ(loop.tick(), 0.25);
    EXPECT_EQ(tree.frame(), 3u);
    EXPECT_DOUBLE_EQ(tree.unscaled_time(), 0.35);
}

TEST(FrameLoop, RunsAWholeAnimatedSequenceBySimulatedTime) {
    engine::Clock clock = engine::Clock::manual();
    engine::SceneTree tree;
    engine::FrameLoop loop(tree, clock);
    double x = 0;
    bool shown = false;
    // The lambda captures nothing and takes its state as parameters. The closure is gone after
    // this statement, while the parameters live on in the suspended coroutine.
    tree.start([](engine::SceneTree& t, double& value, bool& done) -> engine::Task<> {
        auto tween = t.create_tween();
        tween->property(value, 100.0, 2.0)
            .set_transition(engine::Easing::Transition::BOUNCE)
            .set_ease(engine::Easing::Mode::OUT);
        co_await tween->finished;
        co_await t.wait_seconds(3.0);
        done = true;
    }(tree, x, shown));
    EXPECT_TRUE(loop.run_until([&] { return shown; }, 10.0));
    EXPECT_DOUBLE_EQ(x, 100.0);
    // 2 seconds of tween plus 3 of waiting, with some slack because time moves in whole steps.
    EXPECT_NEAR(clock.now(), 5.0, 2.0 / 60);
    // A condition that never holds ends at the time limit, one simulated second later.
    EXPECT_FALSE(loop.run_until([] { return false; }, 1.0));
    EXPECT_NEAR(clock.now(), 6.0, 2.0 / 60);
}

TEST(Clock, SteadyClockMovesForwardAndManualOnlyByHand) {
    engine::Clock steady = engine::Clock::steady();
    const double a = steady.now();
    EXPECT_GE(steady.now(), a);
    EXPECT_FALSE(steady.is_manual());
    engine::Clock manual = engine::Clock::manual();
    EXPECT_DOUBLE_EQ(manual.now(), 0.0);
    manual.advance(0.5);
    EXPECT_DOUBLE_EQ(manual.now(), 0.5);
}

}  // namespace
