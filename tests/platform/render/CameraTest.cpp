// Camera conversions against values worked out by hand (540x960 screen, camera at z = -10).
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/TestGame.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.loadScene({{"objects",
                      {{{"name", "Main Camera"},
                        {"tag", "MainCamera"},
                        {"position", {0, 0, -10}},
                        {"components", {{{"type", "Camera"}, {"fields", {{"fieldOfView", 90}}}}}}}}}});
        cam = ph::Camera::main();
        ASSERT_NE(cam, nullptr);
    }
    test::TestGame g;
    ph::Camera* cam = nullptr;
};

TEST_F(CameraTest, WorldToScreenAndBack) {
    // At depth 10 with a 90 degree view, half the height (480 px) spans 10 units.
    const glm::vec3 centre = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    const glm::vec3 up = cam->worldToScreenPoint({0, 5, 0});
    EXPECT_NEAR(up.y, 480.0f + 240.0f, 1e-2f);
    const glm::vec3 right = cam->worldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(right.x, 270.0f + 240.0f, 1e-2f);  // square pixels
    const glm::vec3 back = cam->screenToWorldPoint({510.0f, 720.0f, 10.0f});
    EXPECT_NEAR(back.x, 5.0f, 1e-3f);
    EXPECT_NEAR(back.y, 5.0f, 1e-3f);
    EXPECT_NEAR(back.z, 0.0f, 1e-3f);
}

TEST_F(CameraTest, RayThroughAPixelPassesThroughTheWorldPointDrawnThere) {
    const glm::vec3 target{2.0f, -3.0f, 4.0f};
    const glm::vec3 screen = cam->worldToScreenPoint(target);
    const ph::Ray ray = cam->screenPointToRay({screen.x, screen.y});
    const float t = glm::dot(target - ray.origin, ray.direction);
    const glm::vec3 closest = ray.at(t);
    EXPECT_NEAR(glm::length(closest - target), 0.0f, 1e-3f);
}

TEST_F(CameraTest, MainCameraNeedsTheTagAndAnEnabledCamera) {
    cam->setEnabled(false);
    EXPECT_EQ(ph::Camera::main(), nullptr);
}

}  // namespace
