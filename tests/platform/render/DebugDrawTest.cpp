// Debug lines live for their duration of game time and show only in the debug view.
#include <gtest/gtest.h>

#include "platform/render/DebugDraw.h"
#include "platform/render/Screenshot.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

namespace {

TEST(DebugDrawTest, LinesExpireAfterTheirDuration) {
    test::TestGame g;
    ph::DebugDraw::clear();
    ph::DebugDraw::line({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1}, 0.5f);
    ph::DebugDraw::ray({0, 0, 0}, {0, 2, 0});  // this frame only
    g.step();
    ASSERT_EQ(ph::DebugDraw::lines().size(), 1u);
    EXPECT_EQ(ph::DebugDraw::lines()[0].to, glm::vec3(1, 0, 0));
    g.step(30);
    EXPECT_TRUE(ph::DebugDraw::lines().empty());
}

TEST(DebugDrawTest, TheDebugViewDrawsThemOverTheWorld) {
    test::TestGame g(rendertest::drawn());
    g.loadScene({{"objects", {rendertest::cameraObject(), rendertest::meshObject("Wall", "cube", {0, 0, 1}, "Unlit", {0, 0, 0}, 3.0f)}}});
    ph::DebugDraw::clear();
    ph::DebugDraw::line({-10, 0, -5}, {10, 0, -5}, {1, 1, 0, 1}, 10.0f);
    g.step();
    EXPECT_TRUE(rendertest::near(ph::Screenshot::capture()->atScreen(270, 480), {0, 0, 255, 255}));
    ph::DebugDraw::setVisible(true);
    g.step();
    // The line runs along the middle row (it may land on either pixel row beside y = 480).
    const auto shot = ph::Screenshot::capture();
    EXPECT_TRUE(rendertest::near(shot->atScreen(270, 480), {255, 255, 0, 255}, 40) ||
                rendertest::near(shot->atScreen(270, 479), {255, 255, 0, 255}, 40));
    ph::DebugDraw::setVisible(false);
    ph::DebugDraw::clear();
}

}  // namespace
