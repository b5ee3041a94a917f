// Particles move on scaled game time in the frame loop, with or without drawing.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestGame.h"

namespace {

// Runs a particle system without drawing and checks particle counts, motion and playing state
// after a set number of steps. emitter() wraps the given fields in a scene with one object, "Fx",
// which each test loads and looks up by that name. Loading the scene is enough to start the
// system. Sixty steps make one second of game time, and the expected numbers follow from that.
ph::Value emitter(ph::Value fields) {
    return {{"objects", {{{"name", "Fx"}, {"components", {{{"type", "ParticleSystem"}, {"fields", fields}}}}}}}};
}

TEST(ParticleSystemTest, ParticlesMoveBetweenFramesWithoutDrawing) {
    test::TestGame g;  // no rendering: particles still move
    // Rate 0 leaves the burst alone, and ranges with equal ends take chance out of speed and
    // lifetime. Five seconds of life outlast the test.
    g.loadScene(emitter({{"rate", 0}, {"bursts", {{0, 5}}}, {"speed", {2, 2}}, {"angle", 0}, {"lifetime", {5, 5}}}));
    auto* ps = g.component<ph::ParticleSystem>("Fx");
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isPlaying());
    ASSERT_EQ(ps->particleCount(), 5u);  // the burst at time 0 goes out on play
    g.step(30);                          // half a second at 2 units a second: one unit up
    for (const ph::Particle& p : ps->particles()) {
        EXPECT_NEAR(p.position.y, 1.0f, 0.02f);
        EXPECT_NEAR(p.position.x, 0.0f, 0.11f);  // the cone's start disc is 0.1 across
    }
}

TEST(ParticleSystemTest, TimeScaleZeroFreezesThem) {
    test::TestGame g;
    g.loadScene(emitter({{"rate", 20}, {"speed", {1, 1}}}));
    auto* ps = g.component<ph::ParticleSystem>("Fx");
    g.step(10);
    const size_t count = ps->particleCount();
    ASSERT_GT(count, 0u);
    const glm::vec3 before = ps->particles().front().position;
    ph::Time::setTimeScale(0.0f);
    g.step(10);
    // The scale is set by a static call and not on this game, so it is put back before the checks.
    ph::Time::setTimeScale(1.0f);
    EXPECT_EQ(ps->particleCount(), count);
    // Compared exactly: with no time passing, a particle may not move even by a rounding error.
    EXPECT_EQ(ps->particles().front().position, before);
}

TEST(ParticleSystemTest, GravityDragAndColourOverLife) {
    test::TestGame g;
    g.loadScene(emitter({{"rate", 0},
                         {"bursts", {{0, 1}}},
                         {"speed", {0, 0}},
                         {"gravity", {0, -10, 0}},
                         {"lifetime", {2, 2}},
                         {"colorOverLife", {{1, 0, 0, 1}, {0, 0, 1, 0}}}}));
    auto* ps = g.component<ph::ParticleSystem>("Fx");
    g.step(60);
    ASSERT_EQ(ps->particleCount(), 1u);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -10.0f, 0.01f);
    // Motion goes in steps, so the result is a little off 5: adding speed before position gives 10
    // / 3600 * (1 + ... + 60) = 5.083, the other order 4.917. The tolerance takes in both.
    EXPECT_NEAR(ps->particles()[0].position.y, -5.0f, 0.1f);  // half of g t squared
    // The argument is the fraction of life and not seconds: halfway from opaque red to clear blue.
    const glm::vec4 mid = ps->colorAt(0.5f);
    EXPECT_NEAR(mid.x, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.z, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.w, 0.5f, 1e-5f);
}

TEST(ParticleSystemTest, StopEndsEmissionAndAOneShotEndsByItself) {
    test::TestGame g;
    g.loadScene(emitter({{"looping", false}, {"duration", 0.5}, {"rate", 40}, {"lifetime", {0.3, 0.3}}}));
    auto* ps = g.component<ph::ParticleSystem>("Fx");
    g.step(20);
    EXPECT_TRUE(ps->isPlaying());
    // A third of a second in, at 40 a second with lives of 0.3 s, about 12 are alive; 5 leaves
    // room.
    EXPECT_GT(ps->particleCount(), 5u);
    // Fifty steps in all are 0.83 s, just past the 0.8 s (48 steps) at which the last one can die.
    g.step(30);  // the cycle ends at 0.5 s and the last particles die 0.3 s later
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0u);

    // A finished one-shot can be played again. Five steps give about three particles, all still
    // far from their 0.3 s.
    ps->play();
    g.step(5);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    const size_t live = ps->particleCount();
    EXPECT_GT(live, 0u);  // they fly out their lives
    g.step(1);
    EXPECT_LE(ps->particleCount(), live);
    // With true the live particles go at once, without another step.
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST(ParticleSystemTest, HidingTheObjectClearsAndShowingPlaysAgain) {
    test::TestGame g;
    g.loadScene(emitter({{"rate", 30}}));
    auto* ps = g.component<ph::ParticleSystem>("Fx");
    g.step(10);
    ASSERT_GT(ps->particleCount(), 0u);
    // No step runs from here to the end, so clearing and playing again must both take effect at
    // once.
    ps->gameObject().setActive(false);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().setActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST(ParticleSystemTest, MaxParticlesCapsTheCount) {
    test::TestGame g;
    g.loadScene(emitter({{"rate", 1000}, {"maxParticles", 25}, {"lifetime", {10, 10}}}));
    // Half a second at 1000 a second would make 500, and none dies within it, so only the cap can
    // hold the count at 25.
    g.step(30);
    EXPECT_EQ(g.component<ph::ParticleSystem>("Fx")->particleCount(), 25u);
}

}  // namespace
