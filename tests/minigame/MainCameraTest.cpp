// The mini game's camera moves: one linear second up to the asked height, x and z kept, halted
// by a pause; a second move while one runs; a stop leaves the camera where it is.
#include <gtest/gtest.h>

#include "minigame/MainCamera.h"
#include "platform/core/Time.h"
#include "support/TestGame.h"

using game::MainCamera;

namespace {

class MainCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.loadScene(ph::Value{{"objects", {{{"name", "Camera"}, {"position", {1.5, 2, -10}},
                                               {"components", {{{"type", "MainCamera"}}}}}}}});
        game.step();
        camera = MainCamera::instance.get();
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override { ph::Time::setTimeScale(1.0f); }
    glm::vec3 at() { return camera->transform().position(); }

    test::TestGame game;
    MainCamera* camera = nullptr;
};

TEST_F(MainCameraTest, AMoveGoesUpLinearlyInOneSecondKeepingXAndZ) {
    camera->MoveCameraUp(12.0f);
    game.step(29);  // the move's first step ran in the call: 30 frames of 1/60 s
    EXPECT_NEAR(at().y, 2.0f + 10.0f * 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(at().x, 1.5f);
    EXPECT_FLOAT_EQ(at().z, -10.0f);
    game.step(40);
    EXPECT_EQ(at(), glm::vec3(1.5f, 12.0f, -10.0f));
}

TEST_F(MainCameraTest, APauseHaltsAMoveAndAStopEndsIt) {
    camera->MoveCameraUp(12.0f);
    game.step(20);
    const float halted = at().y;
    ph::Time::setTimeScale(0.0f);
    game.step(60);
    EXPECT_FLOAT_EQ(at().y, halted);
    ph::Time::setTimeScale(1.0f);
    camera->StopMoves();
    game.step(60);
    EXPECT_FLOAT_EQ(at().y, halted);
}

TEST_F(MainCameraTest, ASecondMoveWhileOneRunsEndsAtItsOwnTarget) {
    camera->MoveCameraUp(12.0f);
    game.step(30);
    camera->MoveCameraUp(12.0f);  // the same height again: no further
    game.step(90);
    EXPECT_EQ(at(), glm::vec3(1.5f, 12.0f, -10.0f));
    camera->MoveCameraUp(20.0f);
    game.step(90);
    EXPECT_EQ(at(), glm::vec3(1.5f, 20.0f, -10.0f));
}

}  // namespace
