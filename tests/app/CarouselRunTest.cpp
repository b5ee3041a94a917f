// The built game in a real window (under Xvfb), played as a child would: in the bedroom with
// enough coins, the paw opens the character carousel, the arrows page to the owl, the buy button
// buys it (the balance counts down), and the play button puts the owl to bed. The choice is
// stored, and the next start of the game brings the owl again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "support/GameRun.h"

namespace {

// The carousel's balance label (pixels from the bottom left, 540 x 960 window), outside the
// popup's card, so it reads the same under either popup.
constexpr test::PixelRect kBalance{240, 715, 190, 70};
// Where the pet lies in the bedroom.
constexpr test::PixelRect kBed{140, 420, 260, 440};
constexpr int kCountShots = 30;

std::string countShot(int i) { return "count-" + std::to_string(i) + ".png"; }

// Clip events of the log as "object clip".
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

class CarouselRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
};

TEST_F(CarouselRunTest, TheOwlIsBoughtPlayedWithInTheBedroomAndStillThereAfterARestart) {
    test::GameRun game("carousel");
    game.writeFile("settings.json", R"({"Sound": 1, "MyCoins": 500, "Character": 3})");
    const std::string carousel = "@UI Root/CharacterCarousel/";
    std::ostringstream script;
    script << "1.5 shot " << game.file("cat.png") << "\n"
           << "2.0 tap @UI Root/MainScenePanel/Left/CharacterSelection\n"
           << "2.8 tap " << carousel << "Right\n"
           << "3.6 tap " << carousel << "Right\n"
           << "4.4 tap " << carousel << "Buy\n"
           << "5.0 shot " << game.file("asked.png") << "\n"
           << "5.2 tap @UI Root/PopupPanel/Card/OkCancel/Ok\n";
    // The count-down is counted in frames: it stands still for 31 and counts for 20, a third of a
    // second at the window's 60 frames a second and longer on a busy machine. Shots every 0.3 s
    // for 9 s see it at any rate from 6 frames a second up (taking them slows the window too).
    for (int i = 0; i < kCountShots; ++i) script << 5.3 + 0.3 * i << " shot " << game.file(countShot(i)) << "\n";
    script << "16.0 shot " << game.file("bought.png") << "\n"
           << "16.3 tap @UI Root/PopupPanel/Card/Ok\n"
           << "17.0 tap " << carousel << "Play\n"
           << "18.5 shot " << game.file("owl.png") << "\n";
    const std::string file = game.writeFile("buy.txt", script.str());
    ASSERT_EQ(game.run("--scene BedRoom --ads never --frames 5000 --script " + file + " --log " +
                       game.file("events.txt") + " --until-script-ends"),
              0);

    const ph::Image asked = game.screenshot("asked.png");
    const ph::Image bought = game.screenshot("bought.png");
    ASSERT_FALSE(asked.empty() || bought.empty());
    EXPECT_GT(test::changedPixels(asked, bought, kBalance), 150u) << "the balance did not change";
    int midway = 0;
    for (int i = 0; i < kCountShots; ++i) {
        const ph::Image shot = game.screenshot(countShot(i));
        if (shot.empty()) continue;
        const bool notBefore = test::changedPixels(shot, asked, kBalance) > 60;
        if (notBefore && test::changedPixels(shot, bought, kBalance) > 60) ++midway;
    }
    EXPECT_GE(midway, 1) << "no shot shows the balance counting down";

    const ph::Image cat = game.screenshot("cat.png");
    const ph::Image owl = game.screenshot("owl.png");
    ASSERT_FALSE(cat.empty() || owl.empty());
    EXPECT_GT(test::changedPixels(cat, owl, kBed), 8000u) << "the owl is not where the cat was";
    EXPECT_TRUE(contains(test::objectClipsPlayed(game.lines("events.txt")), "Owl Sleep"));

    std::string stored;
    for (const std::string& line : game.lines("settings.json")) stored += line;
    const ph::Value settings = ph::Value::parse(stored);
    EXPECT_EQ(settings.value("Owl", -1), 1);
    EXPECT_EQ(settings.value("Character", -1), 1);
    EXPECT_EQ(settings.value("MyCoins", -1), 400);

    // A new start of the game: the bedroom makes the owl.
    ASSERT_EQ(game.run("--scene BedRoom --ads never --frames 60 --log " + game.file("again.txt")), 0);
    const std::vector<std::string> again = test::objectClipsPlayed(game.lines("again.txt"));
    EXPECT_TRUE(contains(again, "Owl Sleep"));
    EXPECT_FALSE(contains(again, "Cat Sleep"));
}

}  // namespace
