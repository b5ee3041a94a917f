// What the window shows: each drawn frame once the next one begins (the first one at once), so
// that the driver rasterises a frame while the game sleeps and prepares the next.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Camera.h"
#include "RenderTestScenes.h"
#include "support/WindowPixel.h"

namespace {

using test::shownWindowPixel;

TEST(WindowShowTest, EachFrameIsShownWhenTheNextBeginsAndTheFirstAtOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    test::TestGame::Options o = rendertest::drawn();
    o.window = true;
    test::TestGame game(o);
    ASSERT_TRUE(game.loadScene({{"objects", {rendertest::cameraObject({{"clearColor", {1, 0, 0, 1}}})}}}));
    auto* camera = game.component<ph::Camera>("Main Camera");
    ASSERT_NE(camera, nullptr);
    game.step();
    const auto first = shownWindowPixel();
    if (!first) GTEST_SKIP() << "the window is not an X11 one";
    const glm::u8vec4 red(255, 0, 0, 255), blue(0, 0, 255, 255);
    EXPECT_TRUE(rendertest::near(*first, red)) << "the first frame is on screen as soon as it is drawn";

    camera->clearColor = {0.0f, 0.0f, 1.0f, 1.0f};
    game.step();
    EXPECT_TRUE(rendertest::near(*shownWindowPixel(), red)) << "a blue frame drawn, still rasterising: the red one stays";
    game.step();
    EXPECT_TRUE(rendertest::near(*shownWindowPixel(), blue)) << "the blue frame is shown as the next one begins";
    game.step(3);
    EXPECT_TRUE(rendertest::near(*shownWindowPixel(), blue));
}

}  // namespace
