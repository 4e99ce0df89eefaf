/*
 * Checks the timing, direction and switching of sprite animations by stepping a scene tree with
 * chosen times, so no result depends on a real clock. The fixture puts one sprite into the tree,
 * gives it a looping and a non-looping animation and counts its signals. A test starts an
 * animation, passes seconds to tree.step and then reads the frame, the region or the counters.
 */
#include "engine/media/animated_sprite.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"

namespace engine {
namespace {

// Frame i of every animation shows the region at x = 10 i; no texture needed.
SpriteFrames::Animation animation(std::string name, int count, double fps, bool loop) {
    SpriteFrames::Animation a{std::move(name), {}, fps, loop};
    for (int i = 0; i < count; ++i) a.frames.push_back({nullptr, RectI{10 * i, 0, 10, 10}});
    return a;
}

// At 10 fps a frame lasts 0.1 s, so one round of "idle" takes 0.4 s and "hit" ends after 0.3 s.
// GoogleTest builds a new fixture for each test, so the counters start at zero.
class AnimatedSpriteTest : public ::testing::Test {
protected:
    AnimatedSpriteTest() {
        auto frames = std::make_shared<SpriteFrames>();
        frames->add_animation(animation("idle", 4, 10, true));
        frames->add_animation(animation("hit", 3, 10, false));
        sprite = tree.root().emplace_child<AnimatedSprite>("sprite");
        // Comes before the connects, so a signal sent by this call would not be counted.
        sprite->set_sprite_frames(frames);
        connections += sprite->animation_finished.connect([this] { ++finished; });
        connections += sprite->animation_looped.connect([this] { ++looped; });
        connections += sprite->frame_changed.connect([this] { ++changes; });
    }

    SceneTree tree;
    AnimatedSprite* sprite;
    int finished = 0;
    int looped = 0;
    int changes = 0;
    // Declared last and so destroyed first, while the tree and the counters that the slots write
    // to still exist.
    ConnectionList connections;
};

TEST_F(AnimatedSpriteTest, AdvancesAtTheAnimationsRateAndLoops) {
    sprite->play("idle");
    EXPECT_EQ(sprite->frame(), 0);
    EXPECT_EQ(sprite->region().x, 0);
    tree.step(0.05);  // half a frame at 10 fps
    EXPECT_EQ(sprite->frame(), 0);
    EXPECT_NEAR(sprite->frame_progress(), 0.5, 1e-9);
    // 0.11 s in all: frame 1 is reached only if the half frame from the step before was kept.
    tree.step(0.06);
    EXPECT_EQ(sprite->frame(), 1);
    EXPECT_EQ(sprite->region().x, 10);
    tree.step(0.25);  // 0.36 s in all: frame 3
    EXPECT_EQ(sprite->frame(), 3);
    EXPECT_EQ(looped, 0);
    tree.step(0.05);  // 0.41 s: round to frame 0
    EXPECT_EQ(sprite->frame(), 0);
    EXPECT_EQ(looped, 1);
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(sprite->is_playing());
}

TEST_F(AnimatedSpriteTest, NonLoopingAnimationHoldsItsLastFrameAndReportsTheEnd) {
    sprite->play("hit");
    tree.step(0.5);  // one long frame passes all three frames
    EXPECT_EQ(sprite->frame(), 2);
    EXPECT_FALSE(sprite->is_playing());
    EXPECT_EQ(finished, 1);
    // The end has been reported already; more time must not report it again.
    tree.step(0.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimatedSpriteTest, SpeedScaleAndCustomSpeedMultiply) {
    sprite->set_speed_scale(2);
    sprite->play("idle", 1.5);  // 30 frames per second
    // 0.1 s * 30 = 3 frames, exactly on a frame boundary, which counts as reached.
    tree.step(0.1);
    EXPECT_EQ(sprite->frame(), 3);
}

TEST_F(AnimatedSpriteTest, BackwardsRunsFromTheEndToTheStart) {
    sprite->play_backwards("hit");
    EXPECT_EQ(sprite->frame(), 2);
    // One and a half frames, so 2 goes down to 1. The next step brings the total to 0.35 s, past
    // the end at 0.3 s, and frame 0 is held.
    tree.step(0.15);
    EXPECT_EQ(sprite->frame(), 1);
    tree.step(0.2);
    EXPECT_EQ(sprite->frame(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sprite->is_playing());

    // A negative speed scale reverses a looping animation too.
    sprite->set_speed_scale(-1);
    sprite->play("idle");
    // Just over one frame: leaving frame 0 backwards goes round to frame 3 and counts as a loop.
    tree.step(0.11);
    EXPECT_EQ(sprite->frame(), 3);
    EXPECT_EQ(looped, 1);
}

TEST_F(AnimatedSpriteTest, PlayingTheSameAnimationAgainKeepsItsFrame) {
    sprite->play("idle");
    tree.step(0.25);
    EXPECT_EQ(sprite->frame(), 2);
    // The same name carries on from the current frame, where a restart would give 0. A different
    // name starts at its own first frame.
    sprite->play("idle");
    EXPECT_EQ(sprite->frame(), 2);
    sprite->play("hit");
    EXPECT_EQ(sprite->frame(), 0);
}

TEST_F(AnimatedSpriteTest, SetFramePauseAndStop) {
    sprite->play("idle");
    sprite->set_frame(9);  // clamped to the last frame
    EXPECT_EQ(sprite->frame(), 3);
    EXPECT_EQ(sprite->region().x, 30);
    // Pausing keeps the frame however much time passes; stopping also goes back to frame 0.
    sprite->pause();
    tree.step(1.0);
    EXPECT_EQ(sprite->frame(), 3);
    sprite->stop();
    EXPECT_EQ(sprite->frame(), 0);
    EXPECT_FALSE(sprite->is_playing());
}

TEST_F(AnimatedSpriteTest, NewFrameSetContinuesTheAnimationOfTheSameName) {
    sprite->play("idle");
    tree.step(0.25);
    auto level2 = std::make_shared<SpriteFrames>();
    auto idle = animation("idle", 4, 10, true);
    // The y value marks the new set, so the region check below shows both that frame 2 was kept (x
    // = 20) and that it comes from the new set (y = 50).
    for (auto& f : idle.frames) f.region.y = 50;
    level2->add_animation(idle);
    sprite->set_sprite_frames(level2);
    EXPECT_EQ(sprite->animation(), "idle");
    EXPECT_EQ(sprite->frame(), 2);
    EXPECT_EQ(sprite->region(), (RectI{20, 50, 10, 10}));
    EXPECT_TRUE(sprite->is_playing());
}

TEST_F(AnimatedSpriteTest, SlotThatSwitchesAnimationTakesOverAtOnce) {
    // Switches the animation from inside the signal, while the sprite is still working through the
    // time of the step.
    Connection c = sprite->animation_looped.connect([this] { sprite->play("hit"); });
    sprite->play("idle");
    tree.step(0.45);  // loops at 0.4; the rest of the time is not spent on "idle"
    EXPECT_EQ(sprite->animation(), "hit");
    EXPECT_EQ(sprite->frame(), 0);
}

TEST_F(AnimatedSpriteTest, UnknownAnimationShowsNothing) {
    // A name the set does not hold is accepted. With zero frames a step has nothing to advance
    // through, so the frame stays 0 and the image is empty.
    sprite->play("missing");
    tree.step(0.5);
    EXPECT_EQ(sprite->frame(), 0);
    EXPECT_EQ(sprite->frame_count(), 0);
    EXPECT_FALSE(sprite->has_animation("missing"));
    EXPECT_TRUE(sprite->current_frame_image().empty());
}

}  // namespace
}  // namespace engine
