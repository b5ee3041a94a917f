// Camera conversions against values worked out by hand (540x960 screen, camera at z = -10), and
// against what the renderer really draws.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screenshot.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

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

// The drawn picture agrees with the conversions: the pixel at a sphere's projected centre shows
// the sphere, the ray through it hits the sphere, and a pixel beyond its rim shows the background.
TEST(CameraDrawingTest, TheRayThroughAPixelHitsTheSphereDrawnThere) {
    test::TestGame g(rendertest::drawn());
    const glm::vec3 centre{1.5f, -2.0f, 3.0f};
    const float radius = 1.0f;  // the sphere primitive is 1 across: scale 2
    g.loadScene({{"objects",
                  {rendertest::cameraObject(),
                   rendertest::meshObject("Ball", "sphere", {1.0, 0.0, 0.0}, "Unlit", {centre.x, centre.y, centre.z}, 2.0f)}}});
    g.step();
    const auto shot = ph::Screenshot::capture();
    ASSERT_TRUE(shot.has_value());
    ASSERT_EQ(shot->width, 540);
    ASSERT_EQ(shot->height, 960);
    const ph::Camera* cam = ph::Camera::main();
    const glm::vec3 s = cam->worldToScreenPoint(centre);
    // Hand check of the projection: depth 13, half height tan(30 deg) * 13 = 7.5055 units over 480 px.
    EXPECT_NEAR(s.z, 13.0f, 1e-3f);
    EXPECT_NEAR(s.x, 270.0f + 1.5f / 7.5055f * 480.0f, 0.05f);
    EXPECT_NEAR(s.y, 480.0f - 2.0f / 7.5055f * 480.0f, 0.05f);
    EXPECT_TRUE(rendertest::near(shot->atScreen(int(s.x), int(s.y)), {255, 0, 0, 255}));

    const ph::Ray ray = cam->screenPointToRay({s.x, s.y});
    const glm::vec3 oc = ray.origin - centre;
    const float b = glm::dot(oc, ray.direction), c = glm::dot(oc, oc) - radius * radius;
    ASSERT_GE(b * b - c, 0.0f) << "the ray misses the sphere";
    const float hit = -b - std::sqrt(b * b - c);
    EXPECT_NEAR(glm::length(ray.at(hit) - centre), radius, 1e-3f);

    // The rim is about radius / depth * 480 / tan(30 deg) = 63.9 px from the centre.
    EXPECT_TRUE(rendertest::near(shot->atScreen(int(s.x) + 55, int(s.y)), {255, 0, 0, 255}));
    EXPECT_TRUE(rendertest::near(shot->atScreen(int(s.x) + 72, int(s.y)), {0, 0, 0, 255}));
}

// Cameras draw in increasing depth; one that clears only depth draws over the one before.
TEST(CameraDrawingTest, CamerasDrawByDepthWithTheirClear) {
    test::TestGame g(rendertest::drawn());
    ph::Value overlay = rendertest::cameraObject({{"depth", 1}, {"clear", "depth"}, {"cullingMask", 1 << 5}});
    overlay["name"] = "Overlay Camera";
    overlay["tag"] = "Untagged";
    ph::Value badge = rendertest::meshObject("Badge", "cube", {0.0, 1.0, 0.0}, "Unlit", {0, 0, 0});
    badge["layer"] = 5;
    ph::Value back = rendertest::cameraObject({{"depth", 0}, {"clearColor", {0.0, 0.0, 1.0}}, {"cullingMask", 1}});
    g.loadScene({{"objects", {overlay, back, badge}}});
    g.step();
    const auto shot = ph::Screenshot::capture();
    ASSERT_TRUE(shot.has_value());
    // The back camera's blue stays around the cube that only the overlay camera sees.
    EXPECT_TRUE(rendertest::near(shot->atScreen(270, 480), {0, 255, 0, 255}));
    EXPECT_TRUE(rendertest::near(shot->atScreen(20, 20), {0, 0, 255, 255}));
}

// A camera marked overCanvas draws after the widgets, so its world covers the 2D interface; any
// other camera's world stays under it.
TEST(CameraDrawingTest, AnOverCanvasCameraDrawsOverTheWidgets) {
    for (const bool overCanvas : {true, false}) {
        SCOPED_TRACE(overCanvas ? "over the canvas" : "under the canvas");
        test::TestGame g(rendertest::drawn());
        ph::Value over = rendertest::cameraObject(
            {{"depth", 5}, {"clear", "depth"}, {"cullingMask", 1 << 5}, {"orthographic", true}, {"overCanvas", overCanvas}});
        over["name"] = "Transition Camera";
        over["tag"] = "Untagged";
        ph::Value badge = rendertest::meshObject("Badge", "cube", {0.0, 0.0, 1.0}, "Unlit", {0, 0, 0});
        badge["layer"] = 5;
        const ph::Value card = {
            {"name", "UI Root"},
            {"components", {{{"type", "UIRoot"}}}},
            {"children",
             {{{"name", "Card"},
               {"components",
                {{{"type", "SpriteWidget"}, {"fields", {{"sprite", "white"}, {"size", {200, 200}}, {"color", {1, 0, 0, 1}}}}}}}}}}};
        g.loadScene({{"objects", {rendertest::cameraObject({{"cullingMask", 1}}), over, badge, card}}});
        g.step();
        const auto shot = ph::Screenshot::capture();
        ASSERT_TRUE(shot.has_value());
        const glm::u8vec4 centre = shot->atScreen(270, 480);
        EXPECT_TRUE(rendertest::near(centre, overCanvas ? glm::u8vec4{0, 0, 255, 255} : glm::u8vec4{255, 0, 0, 255}))
            << int(centre.x) << " " << int(centre.y) << " " << int(centre.z);
        // Beside the badge, on the card: the card either way.
        EXPECT_TRUE(rendertest::near(shot->atScreen(270 + 60, 480), {255, 0, 0, 255}));
    }
}

}  // namespace
