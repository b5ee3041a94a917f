// The built game in a real window (under Xvfb), played by a script as a child would: three taps
// on the cat's head knock it over with stars, and the bedroom's light button puts the pet to sleep
// and wakes it; the main room's TV spells its letters and the cupboard opens on its robot; in the
// dark bedroom a lamp-tied toy wakes the pet and stays a star after the pet sleeps again; the fart
// button puffs smoke out round the cat, and the bathroom's brush button puts the toothbrush at its
// mouth (these two headless, drawn at a fixed frame rate). Checked in screenshots taken by time,
// and in the event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/GameRun.h"

namespace {

// Above the pet's head, below the top bar (pixels from the bottom left): only the stars move
// there, the pet stays below it even when it falls.
constexpr test::PixelRect kOverTheHead{100, 665, 340, 155};

// Mean brightness of a rectangle (pixels from the top left), 0 to 255.
double brightness(const ph::Image& img, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::u8vec4 p = img.at(x, y);
            sum += (p.x + p.y + p.z) / 3.0;
        }
    return sum / double((x1 - x0) * (y1 - y0));
}

// The clips the pet started, in order, from the event log.
constexpr const char* kSoundButton = "@UI Root/MainScenePanel/Top/Sound";
// Screen rectangles in pixels from the bottom left of the 540x960 window.
constexpr test::PixelRect kTvScreen{50, 395, 125, 85};  // the TV's letters
constexpr test::PixelRect kCupboard{55, 325, 115, 50};  // the niche behind the cupboard door
constexpr test::PixelRect kMoon{170, 670, 75, 60};      // the moon toy over the bed

// The sounds the run started, in order, from the event log.
std::vector<std::string> soundsPlayed(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        if (line.find("\"event\":\"sound\"") == std::string::npos) continue;
        const size_t at = line.find("\"clip\":\"") + 8;
        out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Beside the cat's bottom, left and right, clear of its paws (pixels from the bottom left): the
// smoke billows out here.
constexpr test::PixelRect kLeftOfThePet{90, 310, 60, 110};
constexpr test::PixelRect kRightOfThePet{390, 310, 60, 110};

// Pixels of the toothbrush's handle (a deep orange with no blue, unlike the cat's fur) in a
// rectangle from the top left.
int brushOrange(const ph::Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::u8vec4 p = img.at(x, y);
            if (p.x > 200 && p.y > 80 && p.y < 170 && p.z < 25) ++n;
        }
    return n;
}

int countLines(const std::vector<std::string>& log, const std::string& part) {
    int n = 0;
    for (const std::string& line : log)
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

class RoomsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
};

TEST_F(RoomsRunTest, ThreeTapsOnTheCatsHeadKnockItOverWithStars) {
    test::GameRun game("stars");
    // Real time in a window: the quick hits take 0.4 s each, the stars come 0.6 s into the fall.
    const std::string script = game.writeFile("taps.txt",
                                              "1.5 shot " + game.file("still.png") + "\n"
                                              "1.8 shot " + game.file("still-later.png") + "\n"
                                              "2.0 tap @Bip01 Head\n"
                                              "3.0 tap @Bip01 Head\n"
                                              "4.0 tap @Bip01 Head\n"
                                              "4.3 shot " + game.file("falling.png") + "\n"
                                              "5.0 shot " + game.file("stars.png") + "\n");
    ASSERT_EQ(game.run("--scene MainRoom --frames 2000 --script " + script + " --log " + game.file("events.txt") +
                       " --until-script-ends"),
              0);
    const ph::Image still = game.screenshot("still.png");
    const ph::Image stillLater = game.screenshot("still-later.png");
    const ph::Image falling = game.screenshot("falling.png");
    const ph::Image stars = game.screenshot("stars.png");
    ASSERT_FALSE(still.empty() || stillLater.empty() || falling.empty() || stars.empty());
    ASSERT_EQ(stars.width, 540);
    EXPECT_LT(test::changedPixels(still, stillLater, kOverTheHead), 100u) << "something else moves over the head";
    EXPECT_GT(test::changedPixels(falling, stars, kOverTheHead), 800u) << "no stars over the head";
    std::vector<std::string> hits;
    for (const std::string& clip : test::clipsPlayed(game.lines("events.txt")))
        if (clip != "Idle") hits.push_back(clip);
    EXPECT_EQ(hits, (std::vector<std::string>{"QuickHit", "QuickHit", "Hit"}));
}

TEST_F(RoomsRunTest, TheBedroomLightPutsThePetToSleepAndWakesIt) {
    test::GameRun game("light");
    const std::string light = "@UI Root/MainScenePanel/Right/Light";
    const std::string script = game.writeFile("light.txt",
                                              "2.0 shot " + game.file("lit.png") + "\n"
                                              "2.5 tap " + light + "\n"
                                              "3.0 shot " + game.file("dark.png") + "\n"
                                              "3.5 tap " + light + "\n"
                                              "4.0 shot " + game.file("awake.png") + "\n"
                                              "7.5 shot " + game.file("asleep.png") + "\n");
    ASSERT_EQ(game.run("--scene BedRoom --frames 3000 --script " + script + " --log " + game.file("events.txt") +
                       " --until-script-ends"),
              0);
    const ph::Image lit = game.screenshot("lit.png");
    const ph::Image dark = game.screenshot("dark.png");
    const ph::Image awake = game.screenshot("awake.png");
    const ph::Image asleep = game.screenshot("asleep.png");
    ASSERT_FALSE(lit.empty() || dark.empty() || awake.empty() || asleep.empty());
    // The blanket, in front of the pet: dimmed to 112/255 with the light off.
    auto blanket = [](const ph::Image& img) { return brightness(img, 60, 600, 480, 700); };
    EXPECT_LT(blanket(dark), blanket(lit) * 0.6);
    EXPECT_GT(blanket(awake), blanket(lit) * 0.9);
    EXPECT_LT(blanket(asleep), blanket(lit) * 0.6) << "3 s after waking the pet sleeps and the light is off";
    // The pet's clips: asleep from the start, asleep with the light off, awake, asleep again.
    std::vector<std::string> clips = test::clipsPlayed(game.lines("events.txt"));
    ASSERT_GE(clips.size(), 3u);
    clips.erase(clips.begin(), clips.end() - 3);
    EXPECT_EQ(clips, (std::vector<std::string>{"Sleep", "Idle", "Sleep"}));
}

TEST_F(RoomsRunTest, TheTvSpellsItsLettersAndTheCupboardOpensOnItsRobot) {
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
    const std::vector<std::string> sounds = soundsPlayed(game.lines("events.txt"));
    for (const char* s : {"tv-tap", "tv-run", "drawer", "squeak"}) EXPECT_TRUE(has(sounds, s)) << s;
}

TEST_F(RoomsRunTest, InTheDarkBedroomTheMoonWakesThePetAndStaysAStarWhenItSleepsAgain) {
    test::GameRun game("star");
    const std::string script = game.writeFile("star.txt",
                                              "0.5 tap " + std::string(kSoundButton) + "\n"
                                              "1.0 tap @UI Root/MainScenePanel/Right/Light\n"  // dark
                                              "2.0 shot " + game.file("dark.png") + "\n"
                                              "2.5 tap @Moon\n"
                                              "3.0 shot " + game.file("awake.png") + "\n"
                                              "6.5 shot " + game.file("star.png") + "\n"
                                              "8.0 shot " + game.file("later.png") + "\n");
    ASSERT_EQ(game.run("--scene BedRoom --frames 3000 --script " + script + " --log " + game.file("events.txt") +
                       " --until-script-ends"),
              0);
    const ph::Image dark = game.screenshot("dark.png");
    const ph::Image awake = game.screenshot("awake.png");
    const ph::Image star = game.screenshot("star.png");
    const ph::Image later = game.screenshot("later.png");
    ASSERT_FALSE(dark.empty() || awake.empty() || star.empty() || later.empty());
    EXPECT_GT(test::changedPixels(dark, awake, kMoon), 800u) << "the moon became a star";
    // Asleep again the whole room is dark once more, the star with it still in the moon's place.
    EXPECT_GT(test::changedPixels(dark, star, kMoon), 800u) << "the moon does not come back";
    EXPECT_LT(test::changedPixels(star, later, kMoon), 800u) << "and the star stays";
    const std::vector<std::string> sounds = soundsPlayed(game.lines("events.txt"));
    EXPECT_TRUE(has(sounds, "pop") && has(sounds, "twinkle"));
    std::vector<std::string> clips = test::clipsPlayed(game.lines("events.txt"));
    ASSERT_GE(clips.size(), 3u);
    clips.erase(clips.begin(), clips.end() - 3);
    EXPECT_EQ(clips, (std::vector<std::string>{"Sleep", "Idle", "Sleep"})) << "asleep, woken by the moon, asleep";
}

// The fart's smoke lives one second, shorter than a busy machine's window frames can be trusted
// with: this run and the brushing are headless, at a fixed frame rate, and drawn all the same.
TEST_F(RoomsRunTest, TheFartPuffsSmokeOutRoundThePet) {
    test::GameRun game("fart");
    game.writeFile("settings.json", R"({"Character": 3, "Sound": 1})");
    // The cat's fart lasts 2 s: the smoke comes 0.5 s in, spreads, and is gone a second later.
    const std::string script = game.writeFile("fart.txt",
                                              "1.2 shot " + game.file("before.png") + "\n"
                                              "1.5 tap @UI Root/MainScenePanel/Right/Fart\n"
                                              "1.9 shot " + game.file("squeeze.png") + "\n"
                                              "2.45 shot " + game.file("smoke.png") + "\n");
    ASSERT_EQ(game.run("--headless --scene MainRoom --ads never --frames 2000 --script " + script + " --log " +
                       game.file("events.txt") + " --until-script-ends"),
              0);
    const ph::Image before = game.screenshot("before.png");
    const ph::Image squeeze = game.screenshot("squeeze.png");
    const ph::Image smoke = game.screenshot("smoke.png");
    ASSERT_FALSE(before.empty() || squeeze.empty() || smoke.empty());
    for (const test::PixelRect& side : {kLeftOfThePet, kRightOfThePet}) {
        EXPECT_LT(test::changedPixels(before, squeeze, side), 100u) << "no smoke before a quarter of the fart";
        EXPECT_GT(test::changedPixels(before, smoke, side), 800u) << "smoke beside the pet";
    }
    const std::vector<std::string> log = game.lines("events.txt");
    EXPECT_EQ(countLines(log, R"("clip":"Fart")"), 1);
    EXPECT_EQ(countLines(log, R"("clip":"fart","event":"sound")"), 1);
}

TEST_F(RoomsRunTest, TheBrushIsAtTheCatsMouthWhileItBrushes) {
    test::GameRun game("brush");
    const std::string brush = "@UI Root/MainScenePanel/Right/Brush";
    const std::string script = game.writeFile("brush.txt",
                                              "1.2 shot " + game.file("before.png") + "\n"
                                              "1.5 tap " + brush + "\n"
                                              "2.5 shot " + game.file("brushing.png") + "\n"
                                              "3.0 tap " + brush + "\n"
                                              "3.5 shot " + game.file("done.png") + "\n");
    ASSERT_EQ(game.run("--headless --scene BathRoom --ads never --frames 2000 --script " + script + " --log " +
                       game.file("events.txt") + " --until-script-ends"),
              0);
    const ph::Image before = game.screenshot("before.png");
    const ph::Image brushing = game.screenshot("brushing.png");
    const ph::Image done = game.screenshot("done.png");
    ASSERT_FALSE(before.empty() || brushing.empty() || done.empty());
    // Between the cat's right paw and its mouth.
    auto atTheMouth = [](const ph::Image& img) { return brushOrange(img, 260, 440, 360, 540); };
    EXPECT_EQ(atTheMouth(before), 0);
    EXPECT_GT(atTheMouth(brushing), 200);
    EXPECT_EQ(atTheMouth(done), 0);
    const std::vector<std::string> log = game.lines("events.txt");
    EXPECT_EQ(countLines(log, R"("clip":"Brushing")"), 1);
}

}  // namespace
