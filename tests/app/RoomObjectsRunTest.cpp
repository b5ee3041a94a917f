// The built game in a real window (under Xvfb), with the room objects tapped by a script as a
// child would: the main room's TV spells its letters and the cupboard opens on its robot; in the
// dark bedroom a lamp-tied toy wakes the pet and stays a star after the pet sleeps again. Checked
// in screenshots taken by time and in the event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/GameRun.h"

namespace {

constexpr const char* kSoundButton = "@UI Root/MainScenePanel/Top/Sound";
// Screen rectangles in pixels from the bottom left of the 540x960 window.
constexpr test::PixelRect kTvScreen{50, 395, 125, 85};  // the TV's letters
constexpr test::PixelRect kCupboard{55, 325, 115, 50};  // the niche behind the cupboard door
constexpr test::PixelRect kMoon{170, 670, 75, 60};      // the moon toy over the bed

// The sounds and clips the run started, in order, from the event log: {"sound", NAME} lines.
std::vector<std::string> startedOf(const std::vector<std::string>& log, const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        if (line.find("\"event\":\"" + kind + "\"") == std::string::npos) continue;
        const size_t at = line.find("\"clip\":\"") + 8;
        out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

class RoomObjectsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
};

TEST_F(RoomObjectsRunTest, TheTvSpellsItsLettersAndTheCupboardOpensOnItsRobot) {
    test::GameRun game("tv");
    const std::string script = game.writeFile("tv.txt",
                                              "0.5 tap " + std::string(kSoundButton) + "\n"  // sound on
                                              "1.5 shot " + game.file("before.png") + "\n"
                                              "2.0 tap @TV/Set\n"
                                              "2.4 tap @TV/Rail/Door\n"
                                              "4.0 shot " + game.file("after.png") + "\n");
    ASSERT_EQ(game.run("--scene MainRoom --frames 2000 --script " + script + " --log " + game.file("events.txt") +
                       " --until-script-ends"),
              0);
    const ph::Image before = game.screenshot("before.png");
    const ph::Image after = game.screenshot("after.png");
    ASSERT_FALSE(before.empty() || after.empty());
    ASSERT_EQ(after.width, 540);
    EXPECT_GT(test::changedPixels(before, after, kTvScreen), 300u) << "the TV shows a letter in place of its text";
    EXPECT_GT(test::changedPixels(before, after, kCupboard), 1500u) << "the open cupboard shows its robot";
    const std::vector<std::string> sounds = startedOf(game.lines("events.txt"), "sound");
    for (const char* s : {"tv-tap", "tv-run", "drawer", "squeak"}) EXPECT_TRUE(has(sounds, s)) << s;
}

TEST_F(RoomObjectsRunTest, InTheDarkBedroomTheMoonWakesThePetAndStaysAStarWhenItSleepsAgain) {
    test::GameRun game("star");
    const std::string script = game.writeFile("star.txt",
                                              "0.5 tap " + std::string(kSoundButton) + "\n"
                                              "1.0 tap @UI Root/MainScenePanel/Right/Light\n"  // dark
                                              "2.0 shot " + game.file("dark.png") + "\n"
                                              "2.5 tap @Moon\n"
                                              "3.0 shot " + game.file("awake.png") + "\n"
                                              "6.5 shot " + game.file("star.png") + "\n");
    ASSERT_EQ(game.run("--scene BedRoom --frames 3000 --script " + script + " --log " + game.file("events.txt") +
                       " --until-script-ends"),
              0);
    const ph::Image dark = game.screenshot("dark.png");
    const ph::Image awake = game.screenshot("awake.png");
    const ph::Image star = game.screenshot("star.png");
    ASSERT_FALSE(dark.empty() || awake.empty() || star.empty());
    EXPECT_GT(test::changedPixels(dark, star, kMoon), 800u) << "the moon became a star";
    EXPECT_LT(test::changedPixels(awake, star, kMoon), 800u) << "and the star stays";
    const std::vector<std::string> sounds = startedOf(game.lines("events.txt"), "sound");
    EXPECT_TRUE(has(sounds, "pop") && has(sounds, "twinkle"));
    std::vector<std::string> clips = startedOf(game.lines("events.txt"), "clip");
    ASSERT_GE(clips.size(), 3u);
    clips.erase(clips.begin(), clips.end() - 3);
    EXPECT_EQ(clips, (std::vector<std::string>{"Sleep", "Idle", "Sleep"})) << "asleep, woken by the moon, asleep";
}

}  // namespace
