// The built game played from the main room to the mini game and back, by a timed script, seeded:
// headless (the same frames every run) and in a real window under Xvfb with ads off. The child
// taps the mini-game button, plays, climbs four nests by taps timed to the nests' swing (found
// with the same seed in tests/minigame/FairyGameRoundTripTest.cpp), misses the next one, sees
// the game over with the score and the coins, and goes back to the room, where the coins fly to
// the coins button and the balance has grown by exactly the coins won.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/GameRun.h"

namespace {

// Pixels from the bottom left of the 540 x 960 window (widget positions times 0.75 from the
// middle): the pause button, the menu button (the pause and game-over screens have it in the
// same place) and the mini game menu's way back to the room. Taps by position, not by name: a
// game still running is paused and left, one that is over is left, and the script ends either way.
constexpr const char* kPauseButton = "472 71";
constexpr const char* kMenuButton = "367 292";
constexpr const char* kBackToRoom = "420 165";

// The taps and shots after the mini-game button, at times from the start of the run.
std::string script(const test::GameRun& run) {
    const struct {
        double at;
        std::string what;
    } steps[] = {
        {1.60, "shot " + run.file("menu.png")},
        {1.70, "tap @UI Root/MainPanel/Play"},
        {2.991, "tap 270 400"},   // into the second default nest
        {6.991, "tap 270 400"},   // the third
        {7.55, "shot " + run.file("jump.png")},
        {11.391, "tap 270 400"},  // the first new nest
        {13.191, "tap 270 400"},  // the second
        {21.808, "tap 270 400"},  // a jump that misses: the fairy falls out of the view
        {25.50, "shot " + run.file("over.png")},
        {25.70, std::string("tap ") + kPauseButton},
        {26.10, std::string("tap ") + kMenuButton},
        {26.80, std::string("tap ") + kBackToRoom},
        {27.70, "shot " + run.file("room.png")},
        {30.00, "shot " + run.file("room-later.png")},
    };
    std::string out = "0.30 tap @UI Root/MainScenePanel/Left/MiniGame\n";
    char at[32];
    for (const auto& s : steps) {
        std::snprintf(at, sizeof at, "%.3f ", s.at);
        out += at + s.what + "\n";
    }
    return out;
}

// The value of `"key":"K"` setting events, in order, from the event log's lines.
std::vector<int> settingValues(const std::vector<std::string>& log, const std::string& key) {
    std::vector<int> out;
    for (const std::string& line : log) {
        if (line.find("\"event\":\"setting\"") == std::string::npos ||
            line.find("\"key\":\"" + key + "\"") == std::string::npos)
            continue;
        out.push_back(std::stoi(line.substr(line.find("\"value\":") + 8)));
    }
    return out;
}

std::vector<std::string> scenes(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        if (line.find("\"event\":\"scene\"") == std::string::npos) continue;
        const size_t at = line.find("\"name\":\"") + 8;
        out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
}

int newNests(const std::vector<std::string>& log) {
    int n = 0;
    for (const std::string& line : log) n += line.find("GameManager: new nest") != std::string::npos;
    return n;
}

struct Outcome {
    std::vector<std::string> scenes;
    int newNests = 0;
    std::vector<int> scores, coins;
};

Outcome play(test::GameRun& run, const std::string& flags) {
    run.writeFile("settings.json", "{\"MyCoins\": 25}\n");
    const std::string s = run.writeFile("script.txt", script(run));
    EXPECT_EQ(run.run(flags + " --seed 2 --ads never --scene MainRoom --script " + s + " --until-script-ends --log " +
                      run.file("events.txt")),
              0);
    const std::vector<std::string> log = run.lines("events.txt");
    return {scenes(log), newNests(log), settingValues(log, "Score"), settingValues(log, "MyCoins")};
}

TEST(FairyGameRunTest, HeadlessAndSeededTheChildClimbsFourNestsAndTakesTheCoinsBackToTheRoom) {
    test::GameRun run("fairy-headless");
    const Outcome o = play(run, "--headless");
    EXPECT_EQ(o.scenes, (std::vector<std::string>{"MainRoom", "FairyGame", "MainRoom"}));
    EXPECT_EQ(o.newNests, 4) << "each of the four landings makes the next nest";
    ASSERT_EQ(o.scores.size(), 1u) << "one game over";
    EXPECT_EQ(o.scores[0], 143) << "the seeded run is the same every time";
    ASSERT_EQ(o.coins.size(), 1u) << "the coins are paid once, at the game over";
    EXPECT_EQ(o.coins[0], 25 + o.scores[0] / 100);

    const ph::Image menu = run.screenshot("menu.png"), jump = run.screenshot("jump.png");
    const ph::Image over = run.screenshot("over.png"), room = run.screenshot("room.png");
    const ph::Image later = run.screenshot("room-later.png");
    ASSERT_FALSE(menu.empty() || jump.empty() || over.empty() || room.empty() || later.empty());
    EXPECT_GT(test::distinctColours(menu), 40u);
    EXPECT_GT(test::changedPixels(menu, jump), 100000u) << "the play field replaced the menu";
    EXPECT_GT(test::changedPixels(jump, over), 100000u) << "the game-over card came up";
    // The badge flies from the middle of the room to the coins button at the top right.
    EXPECT_GT(test::changedPixels(room, later, {150, 350, 240, 260}), 500u) << "no badge left the middle";
}

TEST(FairyGameRunTest, InAWindowTheSameScriptEndsBackInTheRoomWithExactlyTheCoinsWon) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    test::GameRun run("fairy-window");
    const Outcome o = play(run, "");
    // Real frame times can shift a tap against the swing by a frame: the climb may differ, the
    // round trip and the payout cannot.
    EXPECT_EQ(o.scenes, (std::vector<std::string>{"MainRoom", "FairyGame", "MainRoom"}));
    EXPECT_GE(o.newNests, 3) << "the timed taps climbed fewer than three nests";
    ASSERT_EQ(o.scores.size(), 1u) << "one game over";
    ASSERT_EQ(o.coins.size(), 1u);
    EXPECT_EQ(o.coins[0], 25 + o.scores[0] / 100);
    const ph::Image over = run.screenshot("over.png");
    ASSERT_FALSE(over.empty());
    EXPECT_EQ(over.width, 540);
    std::printf("window run: %d new nests, score %d\n", o.newNests, o.scores[0]);
}

}  // namespace
