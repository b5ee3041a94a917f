// The built game in a real landscape window (under Xvfb), played by a script as a child would: the
// large pet at rest facing the child, the dinosaur crossing the meadow while the pet runs away,
// and the pet walking back after its cheer. Checked in screenshots taken by time and in the log.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/GameRun.h"

namespace {

// Regions of the 960x540 window, pixels from the bottom left: where the pet stands at home, and
// the meadow right of it that the dinosaur walks across.
constexpr test::PixelRect kPetAtHome{380, 150, 200, 280};
constexpr test::PixelRect kDinosaurSide{620, 180, 320, 260};

// The clips the large pet started, in order, from the event log.
std::vector<std::string> petClips(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        if (line.find("\"event\":\"clip\"") == std::string::npos) continue;
        if (line.find("\"object\":\"CharacterParent/CatVirtual\"") == std::string::npos) continue;
        const size_t at = line.find("\"clip\":\"") + 8;
        out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
}

class LargePetRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
};

TEST_F(LargePetRunTest, ThePetRunsFromTheDinosaurAndWalksBack) {
    test::GameRun game("largepet");
    // Real time in a window: the dinosaur takes 4.7 s to cross, the cheer 1 s, then the walk back.
    const std::string script = game.writeFile("chase.txt",
                                              "1.5 shot " + game.file("rest.png") + "\n"
                                              "2.0 tap @UI Root/Dino\n"
                                              "3.6 shot " + game.file("chase.png") + "\n"
                                              "9.0 shot " + game.file("walk.png") + "\n");
    ASSERT_EQ(game.run("--scene VirtualReality --frames 3000 --script " + script + " --log " +
                       game.file("events.txt") + " --until-script-ends"),
              0);
    const ph::Image rest = game.screenshot("rest.png");
    const ph::Image chase = game.screenshot("chase.png");
    const ph::Image walk = game.screenshot("walk.png");
    ASSERT_FALSE(rest.empty() || chase.empty() || walk.empty());
    EXPECT_EQ(rest.width, 960);
    EXPECT_EQ(rest.height, 540);
    EXPECT_GT(test::distinctColours(rest), 200u) << "a drawn meadow, not a blank screen";
    EXPECT_GT(test::changedPixels(rest, chase, kDinosaurSide), 12000u) << "no dinosaur beside the pet's lane";
    EXPECT_GT(test::changedPixels(rest, chase, kPetAtHome), 12000u) << "the pet did not run off";
    EXPECT_GT(test::changedPixels(rest, walk, kPetAtHome), 8000u) << "the pet is back home already";
    EXPECT_LT(test::changedPixels(rest, walk, kDinosaurSide), 3000u) << "the dinosaur is still there";
    const std::vector<std::string> clips = petClips(game.lines("events.txt"));
    EXPECT_EQ(clips, (std::vector<std::string>{"Run", "Success", "Walk"}));
}

}  // namespace

namespace {

// The curtain's purple has more red than green; the meadow's grass and sky have less.
bool curtainAt(const ph::Image& shot, int x, int y) {
    const glm::u8vec4 c = shot.atScreen(x, y);
    return c.x > c.y + 30;
}

// In a window the frame after the scene's first drawing counts one ordinary frame, not the time
// that drawing took: the curtain has only begun to slide on the second frame, however slow the
// first was, and has gone by two seconds.
TEST_F(LargePetRunTest, TheCurtainCoversTheSceneAtFirstAndSlidesAway) {
    test::GameRun game("curtain");
    const std::string script = game.writeFile("curtain.txt", "2.0 shot " + game.file("later.png") + "\n");
    ASSERT_EQ(game.run("--scene VirtualReality --frames 3000 --screenshot 2:" + game.file("first.png") +
                       " --script " + script + " --until-script-ends"),
              0);
    const ph::Image first = game.screenshot("first.png");
    const ph::Image later = game.screenshot("later.png");
    ASSERT_FALSE(first.empty() || later.empty());
    EXPECT_TRUE(curtainAt(first, 100, 270));
    EXPECT_TRUE(curtainAt(first, 880, 270)) << "the curtain jumped on the second frame";
    EXPECT_FALSE(curtainAt(later, 100, 270));
    EXPECT_FALSE(curtainAt(later, 880, 270));
}

}  // namespace
