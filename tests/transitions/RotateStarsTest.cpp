// The star ring at 30 and 60 frames a second: tilted 100 degrees about x from its first frame,
// turning at 70 degrees a second, with the tilt kept at 100 (no flip to 80) over whole turns.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "support/TestGame.h"
#include "TransitionScenes.h"

namespace tt = transitiontest;
using test::TestGame;

namespace {

ph::Value ring(glm::vec3 rotation) {
    return {{"objects",
             {tt::mainCamera(),
              {{"name", "Score"},
               {"rotation", {0, 0, 0}},
               {"children",
                {{{"name", "Ring"},
                  {"rotation", {rotation.x, rotation.y, rotation.z}},
                  {"components", {{{"type", "RotateStars"}}}},
                  {"children", {{{"name", "Star"}, {"position", {2, 0, 0}}}}}}}}}}}};
}

TEST(RotateStarsTest, TheRingTurnsAtSeventyDegreesASecondTiltedByOneHundred) {
    for (const float fps : {30.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        TestGame g(tt::at(fps));
        ASSERT_TRUE(g.loadScene(ring({0, 0, 0})));
        ph::Transform& t = g.find("Score/Ring")->transform();
        const float dt = g.frameTime();
        float lastY = 0.0f;
        // Eleven seconds: 770 degrees, across two whole turns.
        for (int frame = 1; frame <= 11 * int(fps); ++frame) {
            g.step();
            const glm::vec3 e = t.localEulerAngles();
            ASSERT_EQ(e.x, 100.0f) << "frame " << frame;
            ASSERT_EQ(e.z, 0.0f);
            const float step = std::fmod(e.y - lastY + 360.0f, 360.0f);
            ASSERT_NEAR(step, 70.0f * dt, 1e-3f) << "frame " << frame << ": no jump of 180";
            ASSERT_GE(e.y, 0.0f);
            ASSERT_LT(e.y, 360.0f);
            lastY = e.y;
        }
        EXPECT_NEAR(lastY, std::fmod(770.0f, 360.0f), 0.05f);
        // The star on the ring goes where the local angles say, through the untilted parent.
        const glm::vec3 want = ph::Transform::fromEuler({100.0f, lastY, 0.0f}) * glm::vec3(2, 0, 0);
        EXPECT_LE(glm::distance(g.find("Score/Ring/Star")->transform().position(), want), 1e-3f);
        EXPECT_EQ(g.errorCount(), 0u);
    }
}

// The world angles of the tilted ring read back as 80 with y and z turned by 180; the ring works
// on its local angles, so an authored start of (100, 30, 0) goes on from 30.
TEST(RotateStarsTest, AnAuthoredTiltOfOneHundredGoesOnFromItsOwnAngle) {
    TestGame g;
    ASSERT_TRUE(g.loadScene(ring({100, 30, 0})));
    ph::Transform& t = g.find("Score/Ring")->transform();
    g.step(60);
    EXPECT_NEAR(t.localEulerAngles().y, 100.0f, 1e-3f);
    EXPECT_EQ(t.localEulerAngles().x, 100.0f);
    const glm::vec3 world = ph::Transform::toEuler(t.rotation());
    EXPECT_NEAR(world.x, 80.0f, 0.05f) << "what reading the world angles would have given";
}

}  // namespace
