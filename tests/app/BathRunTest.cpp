// The built game in a real window (under Xvfb), played by a script as a child would: the sponge
// rubbed over the cat soaps it, the shower swept over it washes it clean and rewards it with
// sparkles in its towel, and the door dragged shut sends it to the toilet. Checked in screenshots
// taken by time, and in the event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/GameRun.h"

namespace {

// Over the cat as it stands in the bathroom (pixels from the bottom left).
constexpr test::PixelRect kThePet{240, 300, 190, 370};
// Around the cat, where the sparkles circle (the cat itself left out).
constexpr test::PixelRect kLeftOfThePet{150, 300, 90, 380};
// Where the toilet stands, which the shut door covers.
constexpr test::PixelRect kTheToilet{110, 420, 160, 300};

// Inside the cat's head and belly as it stands in the bathroom (pixels from the bottom left):
// only fur, eyes, muzzle and belly show there, never the wall.
constexpr test::PixelRect kHead{285, 500, 90, 90};
constexpr test::PixelRect kBelly{295, 345, 70, 90};

// Foam pixels: the foam is a cool, bluish white, unlike the cat's orange fur, its cream muzzle
// and belly and the pure white of its eyes' highlights.
size_t foamPixels(const ph::Image& img, test::PixelRect r) {
    size_t n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const glm::u8vec4 p = img.at(x, img.height - 1 - y);
            if (p.x > 195 && p.y > 215 && p.z > 225 && p.z - p.x >= 12) ++n;
        }
    return n;
}
size_t foamOnTheCat(const ph::Image& img) { return foamPixels(img, kHead) + foamPixels(img, kBelly); }

class BathRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
};

TEST_F(BathRunTest, SoapTheCatShowerItCleanThenShutTheDoor) {
    test::GameRun game("bath");
    std::string s = "1.0 shot " + game.file("start.png") + "\n1.5 down @sponge\n";
    // The sponge zig-zags down the cat, head to belly.
    const int zigzag[][2] = {{300, 640}, {370, 640}, {280, 560}, {390, 560}, {300, 480},
                             {380, 470}, {290, 400}, {380, 390}, {330, 350}, {300, 420}};
    double t = 1.7;
    for (const auto& p : zigzag) {
        s += std::to_string(t) + " move " + std::to_string(p[0]) + " " + std::to_string(p[1]) + "\n";
        t += 0.2;
    }
    s += "3.7 up\n3.9 shot " + game.file("foam.png") + "\n4.2 down @shower-pipe\n";
    // The shower swept to and fro over the cat (it stays high on the screen, over the head).
    t = 4.4;
    for (int i = 0; i < 8; ++i) {
        s += std::to_string(t) + " move " + (i % 2 == 0 ? "264" : "431") + " 700\n";
        t += 1.0;
    }
    s += "11.6 shot " + game.file("washed.png") + "\n11.7 up\n12.0 shot " + game.file("sparkles.png") + "\n";
    // The door, taken by its upper part (clear of the side buttons), pushed shut over the toilet.
    s += "13.5 down 453 728\n13.7 move 240 728\n14.2 up\n15.8 shot " + game.file("door.png") + "\n";
    const std::string script = game.writeFile("bath.txt", s);
    ASSERT_EQ(game.run("--scene BathRoom --ads never --frames 4000 --script " + script + " --log " +
                       game.file("events.txt") + " --until-script-ends"),
              0);
    const ph::Image start = game.screenshot("start.png"), foam = game.screenshot("foam.png");
    const ph::Image washed = game.screenshot("washed.png"), sparkles = game.screenshot("sparkles.png");
    const ph::Image door = game.screenshot("door.png");
    ASSERT_FALSE(start.empty() || foam.empty() || washed.empty() || sparkles.empty() || door.empty());

    EXPECT_GT(test::changedPixels(start, foam, kThePet), 1500u) << "no foam on the cat";
    EXPECT_GT(foamOnTheCat(foam), foamOnTheCat(start) + 1000u) << "no foam on the cat";
    // (A few drops of the shower's water fall over the cat as it is held.)
    EXPECT_LT(foamOnTheCat(washed), foamOnTheCat(foam) / 4) << "the foam is still on";
    EXPECT_GT(test::changedPixels(washed, sparkles, kLeftOfThePet), 150u) << "no sparkles";
    EXPECT_GT(test::changedPixels(sparkles, door, kTheToilet), 8000u) << "the door does not cover the toilet";

    const std::vector<std::string> clips = test::clipsPlayed(game.lines("events.txt"));
    const auto towel = std::find(clips.begin(), clips.end(), "Towel");
    const auto loo = std::find(clips.begin(), clips.end(), "Loo");
    EXPECT_NE(towel, clips.end()) << "the clean cat wraps itself in its towel";
    EXPECT_NE(loo, clips.end()) << "the shut door sends the cat to the toilet";
    EXPECT_LT(towel, loo);
}

}  // namespace
