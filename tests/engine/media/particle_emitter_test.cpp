/*
 * Steps a ParticleEmitter by hand in tenths of a second and checks how many particles live, where
 * they go and when the finished signal fires. The fixture takes the chance out of emission, so
 * counts and positions can be worked out exactly; the seed test puts it back and compares two
 * emitters instead. Tests that need a known particle switch steady emission off and use
 * emit_burst. The last test covers ColorRamp by itself.
 */
#include "engine/media/particle_emitter.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"

namespace engine {
namespace {

class ParticleEmitterTest : public ::testing::Test {
protected:
    ParticleEmitterTest() {
        emitter = tree.root().emplace_child<ParticleEmitter>("emitter", 7);
        emitter->rate = 10;
        emitter->lifetime = 0.5f;
        emitter->spread_degrees = 0;
        // With equal limits and no spread, particles leave at exactly 100 units a second along the
        // direction.
        emitter->velocity_min = emitter->velocity_max = 100;
        emitter->direction = {1, 0};
        connection = emitter->finished.connect([this] { ++finished; });
    }

    SceneTree tree;
    ParticleEmitter* emitter;
    int finished = 0;
    // Declared last, so it is destroyed first, before the tree that holds the emitter and the
    // counter its callback writes to.
    Connection connection;
};

TEST_F(ParticleEmitterTest, EmitsAtItsRateAndParticlesDieOfAge) {
    for (int i = 0; i < 3; ++i) tree.step(0.1);
    // Three steps of 0.1 s at 10 a second; the oldest is still younger than 0.5 s.
    EXPECT_EQ(emitter->particle_count(), 3u);
    for (int i = 0; i < 7; ++i) tree.step(0.1);
    // Lifetime 0.5 s at 10 a second: five alive at any time.
    EXPECT_EQ(emitter->particle_count(), 5u);
}

TEST_F(ParticleEmitterTest, SwitchingOffLetsLiveParticlesFinish) {
    for (int i = 0; i < 5; ++i) tree.step(0.1);
    emitter->set_emitting(false);
    size_t before = emitter->particle_count();
    EXPECT_GT(before, 0u);
    // One step ages out some of the particles but not all, so finished must still be silent.
    tree.step(0.1);
    EXPECT_LT(emitter->particle_count(), before);
    EXPECT_GT(emitter->particle_count(), 0u);
    EXPECT_EQ(finished, 0);
    for (int i = 0; i < 5; ++i) tree.step(0.1);
    EXPECT_EQ(emitter->particle_count(), 0u);
    EXPECT_EQ(finished, 1);
    // A further step with nothing alive must not fire the signal again.
    tree.step(0.1);
    EXPECT_EQ(finished, 1);
}

TEST_F(ParticleEmitterTest, ParticlesMoveUnderVelocityAndGravity) {
    // Leaves the burst as the sole source, so particle 0 is the one under test.
    emitter->set_emitting(false);
    emitter->gravity = {0, 200};
    emitter->set_position({50, 50});
    emitter->emit_burst(1);
    ASSERT_EQ(emitter->particle_count(), 1u);
    // Gravity changes the velocity first, 200 * 0.1 = 20, and the move uses the new value: 50 + 20
    // * 0.1 = 52. Moving first would leave y at 50.
    tree.step(0.1);
    // Semi-implicit Euler: velocity (100, 20), position (60, 52).
    const auto& p = emitter->particles()[0];
    EXPECT_NEAR(p.velocity.x, 100, 1e-3);
    EXPECT_NEAR(p.velocity.y, 20, 1e-3);
    EXPECT_NEAR(p.position.x, 60, 1e-3);
    EXPECT_NEAR(p.position.y, 52, 1e-3);
}

TEST_F(ParticleEmitterTest, MirroredEmitterShootsTheOtherWay) {
    emitter->set_emitting(false);
    emitter->set_scale({-1, 1});
    emitter->emit_burst(1);
    // Read before any step, so the mirroring has to happen when the particle is emitted.
    EXPECT_NEAR(emitter->particles()[0].velocity.x, -100, 1e-3);
}

TEST_F(ParticleEmitterTest, EmittedParticlesStayBehindAMovingEmitterUnlessLocal) {
    emitter->set_emitting(false);
    emitter->velocity_min = emitter->velocity_max = 0;
    emitter->emit_burst(1);
    // Moved after the burst: the particle keeps the place where it was emitted, x = 0, instead of
    // following to 30.
    emitter->set_position({30, 0});
    tree.step(0.1);
    EXPECT_NEAR(emitter->particles()[0].position.x, 0, 1e-3);

    // Clears the earlier particle, so that index 0 is the new one.
    emitter->restart();
    emitter->local_coords = true;
    emitter->emit_burst(1);
    // Local particles live in the emitter's coordinates, wherever it goes.
    EXPECT_NEAR(emitter->particles()[0].position.x, 0, 1e-3);
}

TEST_F(ParticleEmitterTest, SameSeedGivesTheSameParticles) {
    // Has the same seed, 7, as the fixture's emitter; the velocities match only if both draw the
    // same random numbers in the same order.
    auto* other = tree.root().emplace_child<ParticleEmitter>("other", 7);
    for (auto* e : {emitter, other}) {
        e->direction = {1, 0};
        e->spread_degrees = 180;
        e->velocity_min = 10;
        e->velocity_max = 90;
        e->rate = 50;
    }
    for (int i = 0; i < 5; ++i) tree.step(0.1);
    ASSERT_EQ(emitter->particle_count(), other->particle_count());
    for (size_t i = 0; i < emitter->particle_count(); ++i) {
        EXPECT_EQ(emitter->particles()[i].velocity, other->particles()[i].velocity);
    }
}

TEST(ColorRamp, BlendsBetweenSortedStops) {
    // Given out of order on purpose. Sample 0.25 lies halfway between red at 0 and green at 0.5;
    // 0.75 lies halfway to the clear blue at 1, so alpha is halved too. Positions outside 0 to 1
    // take the end colours, and an empty ramp gives white.
    ColorRamp ramp({{1.0f, Color{0, 0, 1, 0}}, {0.0f, Color{1, 0, 0, 1}}, {0.5f, Color{0, 1, 0, 1}}});
    EXPECT_TRUE(ramp.sample(-1).is_equal_approx({1, 0, 0, 1}));
    EXPECT_TRUE(ramp.sample(0.25f).is_equal_approx({0.5f, 0.5f, 0, 1}));
    EXPECT_TRUE(ramp.sample(0.75f).is_equal_approx({0, 0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(ramp.sample(2).is_equal_approx({0, 0, 1, 0}));
    EXPECT_TRUE(ColorRamp{}.sample(0.3f).is_equal_approx(Color::white()));
}

}  // namespace
}  // namespace engine
