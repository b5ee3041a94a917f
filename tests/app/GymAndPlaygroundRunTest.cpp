// The built game in a real window (under Xvfb, no ads), played by a script: two presses of the
// gym's run button fill the speed gauge halfway while the counter above the pet counts, and a
// press of the playground's jump button sends the pet up, whole in view, and back to its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/GameRun.h"

namespace {

// Pixels from the top left of the 540 x 960 window.
struct Box {
    int x0, y0, x1, y1;
};
// The gauge under the top bar: its left and right quarters, and the counter's display.
constexpr Box kGaugeLeft{160, 132, 250, 152};
constexpr Box kGaugeRight{300, 132, 385, 152};
constexpr Box kCounterScreen{205, 195, 335, 240};
// In the playground: the column the pet jumps in (between the sun and the kite, above the room
// buttons' shelf), and the bottom of the top bar's buttons.
constexpr int kColumnLeft = 190, kColumnRight = 330, kAboveShelf = 820;
constexpr int kBelowTopBar = 110;

struct Mean {
    double r = 0, g = 0, b = 0;
};
Mean mean(const ph::Image& img, Box box) {
    Mean m;
    const double n = double((box.x1 - box.x0) * (box.y1 - box.y0));
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const glm::u8vec4 p = img.at(x, y);
            m.r += p.x / n;
            m.g += p.y / n;
            m.b += p.z / n;
        }
    return m;
}
// Pixels of the counter's bright green digits.
int greenDigitPixels(const ph::Image& img, Box box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const glm::u8vec4 p = img.at(x, y);
            if (p.y > 170 && p.x < 190 && p.z < 150) ++n;
        }
    return n;
}
// The cat's ginger fur in the pet's column: how much of it, and the rows it spans (from the top).
struct Fur {
    int pixels = 0;
    int top = 1 << 20, bottom = -1;
    double middle = 0;
};
Fur ginger(const ph::Image& img) {
    Fur f;
    for (int y = 0; y < kAboveShelf; ++y)
        for (int x = kColumnLeft; x < kColumnRight; ++x) {
            const glm::u8vec4 p = img.at(x, y);
            if (p.x < 200 || p.y < 90 || p.y > 175 || p.z > 100) continue;
            ++f.pixels;
            f.top = std::min(f.top, y);
            f.bottom = std::max(f.bottom, y);
            f.middle += y;
        }
    if (f.pixels) f.middle /= f.pixels;
    return f;
}

int count(const std::vector<std::string>& log, const std::string& text) {
    int n = 0;
    for (const std::string& line : log)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

class GymAndPlaygroundRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
};

TEST_F(GymAndPlaygroundRunTest, TwoRunPressesFillTheGaugeHalfwayWhileTheCounterCounts) {
    test::GameRun game("gym");
    const std::string run = "@UI Root/MainScenePanel/Right/Run";
    const std::string script = game.writeFile("gym.txt",
                                              "0.8 shot " + game.file("rest.png") + "\n"
                                              "1.0 tap " + run + "\n"
                                              "3.5 tap " + run + "\n"
                                              "5.0 shot " + game.file("running.png") + "\n");
    ASSERT_EQ(game.run("--scene Gym --ads never --frames 3000 --script " + script + " --log " +
                       game.file("events.txt") + " --until-script-ends"),
              0);
    const ph::Image rest = game.screenshot("rest.png");
    const ph::Image running = game.screenshot("running.png");
    ASSERT_FALSE(rest.empty() || running.empty());
    ASSERT_EQ(running.width, 540);
    // At rest no gauge: the wall shows where it goes. Running at 1.2: green on the left half, the
    // dark empty bar on the right.
    const Mean wallThere = mean(rest, kGaugeLeft);
    EXPECT_GT(wallThere.r, 200.0);
    const Mean filled = mean(running, kGaugeLeft);
    const Mean empty = mean(running, kGaugeRight);
    EXPECT_GT(filled.g, filled.b + 30.0) << "no fill on the gauge's left";
    EXPECT_LT(empty.r + empty.g + empty.b, 3 * 120.0) << "the gauge's right is not empty";
    EXPECT_EQ(greenDigitPixels(rest, kCounterScreen), 0);
    EXPECT_GT(greenDigitPixels(running, kCounterScreen), 40) << "no digits on the counter";
    const std::vector<std::string> log = game.lines("events.txt");
    EXPECT_EQ(count(log, "\"clip\":\"Run\""), 2);
}

TEST_F(GymAndPlaygroundRunTest, AJumpRunKeepsThePetInViewAndEndsWithThePetInItsPlace) {
    test::GameRun game("playground");
    // The jump button at 1 s: launch at 2 s, the top of the first bounce about 4.8 s after the
    // press, back in place about 14 s after it.
    const std::string script = game.writeFile("jump.txt",
                                              "0.8 shot " + game.file("before.png") + "\n"
                                              "1.0 tap @UI Root/MainScenePanel/Right/Jump\n"
                                              "5.8 shot " + game.file("top.png") + "\n"
                                              "17.0 shot " + game.file("back.png") + "\n");
    ASSERT_EQ(game.run("--scene PlayGround --ads never --frames 6000 --script " + script + " --log " +
                       game.file("events.txt") + " --until-script-ends"),
              0);
    const ph::Image before = game.screenshot("before.png");
    const ph::Image top = game.screenshot("top.png");
    const ph::Image back = game.screenshot("back.png");
    ASSERT_FALSE(before.empty() || top.empty() || back.empty());
    const Fur standing = ginger(before), up = ginger(top), again = ginger(back);
    ASSERT_GT(standing.pixels, 2000);
    // At the top of the bounce the whole pet is high in the sky, below the top bar.
    EXPECT_NEAR(up.pixels, standing.pixels, standing.pixels * 0.2);
    EXPECT_LT(up.middle, standing.middle - 200.0);
    EXPECT_GT(up.top, kBelowTopBar);
    // Back where it stood (its ears may twitch).
    EXPECT_NEAR(again.middle, standing.middle, 5.0);
    EXPECT_NEAR(again.bottom, standing.bottom, 5);
    EXPECT_NEAR(again.top, standing.top, 15);
    const std::vector<std::string> log = game.lines("events.txt");
    EXPECT_EQ(count(log, "\"clip\":\"Jump\""), 5);
    EXPECT_EQ(count(log, "\"clip\":\"Fall\""), 5);
}

}  // namespace
