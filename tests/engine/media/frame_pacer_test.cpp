#include "engine/media/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, AcceptsOnlyTheOfferedCaps) {
    for (int fps : {30, 60, 72, 90, 120, 144, 240, 0}) EXPECT_TRUE(FramePacer::with_cap(fps)) << fps;
    for (int fps : {-1, 1, 59, 75, 1000}) EXPECT_FALSE(FramePacer::with_cap(fps)) << fps;
}

TEST(FramePacer, SpacesFrameStartsByThePeriod) {
    auto pacer = *FramePacer::with_cap(60);
    Clock::time_point t{};
    // First frame: waits one period from its end, then every frame ends on the schedule.
    auto wait = pacer.wait_after_frame(t);
    EXPECT_NEAR(std::chrono::duration<double>(wait).count(), 1.0 / 60, 1e-6);
    t += wait + 5ms;  // the second frame took 5 ms
    wait = pacer.wait_after_frame(t);
    EXPECT_NEAR(std::chrono::duration<double>(wait).count(), 1.0 / 60 - 0.005, 1e-6);
}

TEST(FramePacer, LateFrameDoesNotMakeLaterFramesHurry) {
    auto pacer = *FramePacer::with_cap(30);
    Clock::time_point t{};
    t += pacer.wait_after_frame(t);
    t += 200ms;  // a long hitch
    EXPECT_EQ(pacer.wait_after_frame(t), Clock::duration::zero());
    t += 1ms;
    // The next frame gets a whole period again instead of none.
    EXPECT_NEAR(std::chrono::duration<double>(pacer.wait_after_frame(t)).count(), 1.0 / 30 - 0.001, 1e-6);
}

TEST(FramePacer, NoCapNeverWaits) {
    auto pacer = *FramePacer::with_cap(0);
    EXPECT_EQ(pacer.wait_after_frame(Clock::time_point{}), Clock::duration::zero());
    EXPECT_EQ(pacer.wait_after_frame(Clock::time_point{} + 1ms), Clock::duration::zero());
}

}  // namespace
}  // namespace engine
