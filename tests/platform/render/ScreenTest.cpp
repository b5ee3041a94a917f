// Orientation turns the screen the behaviours see, from a scene file or from code.
#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

namespace {

// Checks that the engine's screen size follows the orientation, whether it comes from a scene's
// optional key or from a setter call. The helper builds a one-camera scene and leaves the key out
// for a null pointer, so a test can tell "no orientation given" from a named one. The
// parameterised tests run with and without drawing, and the drawn run also compares a captured
// frame with the expected size. Every test makes its own game, but the orientation is read and set
// through static calls on ph::Screen.
ph::Value sceneWith(const char* orientation) {
    ph::Value s = {{"objects", {rendertest::cameraObject()}}};
    if (orientation) s["orientation"] = orientation;
    return s;
}

class ScreenTest : public ::testing::TestWithParam<bool> {};

TEST_P(ScreenTest, SceneOrientationTurnsTheScreen) {
    test::TestGame g(rendertest::drawn(GetParam()));
    EXPECT_EQ(g.engine().screenSize(), glm::ivec2(540, 960));
    g.loadScene(sceneWith("landscape"), "Wide");
    EXPECT_EQ(g.engine().screenSize(), glm::ivec2(960, 540));
    EXPECT_EQ(ph::Screen::orientation(), ph::ScreenOrientation::LandscapeLeft);
    g.loadScene(sceneWith(nullptr), "Same");  // no key: the orientation stays
    EXPECT_EQ(ph::Screen::width(), 960);
    g.loadScene(sceneWith("portrait"), "Tall");
    EXPECT_EQ(g.engine().screenSize(), glm::ivec2(540, 960));
    // Only the drawn run has pixels to read back. The step draws a frame after the turn, so the
    // capture must be 540 wide and 960 high, like the screen.
    if (GetParam()) {
        g.step();
        const auto shot = ph::Screenshot::capture();
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(shot->width, 540);
        EXPECT_EQ(shot->height, 960);
    }
}

TEST_P(ScreenTest, CodeTurnsTheScreenAndTheFrameFollows) {
    test::TestGame g(rendertest::drawn(GetParam()));
    g.loadScene(sceneWith(nullptr));
    ph::Screen::setOrientation(ph::ScreenOrientation::LandscapeRight);
    EXPECT_EQ(g.engine().screenSize(), glm::ivec2(960, 540));
    ph::Screen::setOrientation(ph::ScreenOrientation::LandscapeLeft);  // already wide
    EXPECT_EQ(g.engine().screenSize(), glm::ivec2(960, 540));
    if (GetParam()) {
        g.step();
        const auto shot = ph::Screenshot::capture();
        ASSERT_TRUE(shot.has_value());
        EXPECT_EQ(shot->width, 960);
        EXPECT_EQ(shot->height, 540);
    }
    ph::Screen::setOrientation(ph::ScreenOrientation::Portrait);
    EXPECT_EQ(g.engine().screenSize(), glm::ivec2(540, 960));
}

INSTANTIATE_TEST_SUITE_P(DrawnAndNot, ScreenTest, ::testing::Values(false, true));

TEST(ScreenOrientationTest, ABadOrientationIsReportedAndChangesNothing) {
    test::TestGame g;
    // Counted after the game has started, so only errors from loading the odd scene can make the
    // difference of one.
    const size_t before = g.errorCount();
    g.engine().content().addScene("Odd", sceneWith("sideways"));
    g.engine().scenes().loadNow("Odd");
    EXPECT_EQ(g.errorCount(), before + 1);
    EXPECT_EQ(g.engine().screenSize(), glm::ivec2(540, 960));
    EXPECT_EQ(ph::Screen::parseOrientation("landscape-right"), ph::ScreenOrientation::LandscapeRight);
    // Names match by exact case: "portrait" turned the screen in the test above, while "Portrait"
    // gives an empty result.
    EXPECT_FALSE(ph::Screen::parseOrientation("Portrait").has_value());
}

TEST(ScreenOrientationTest, SleepTimeoutCanBeNever) {
    test::TestGame g;
    ph::Screen::setSleepTimeout(ph::Screen::kNeverSleep);
    EXPECT_EQ(ph::Screen::sleepTimeout(), ph::Screen::kNeverSleep);
    ph::Screen::setSleepTimeout(30);
    EXPECT_EQ(ph::Screen::sleepTimeout(), 30);
    ph::Screen::setSleepTimeout(ph::Screen::kNeverSleep);
}

}  // namespace
