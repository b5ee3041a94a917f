// `pethouse --headless --monkey SEED:EVENTS` as a child process: a short run over every scene of
// the build passes and leaves the player's saves alone; the same seed replays the same run; a
// failure exits 1 with the report; flags that would take it off the machine are refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/core/SourceTree.h"
#include "support/BuildTree.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace {

using test::ProcessResult;
using test::runPethouse;

std::string lineWith(const std::string& text, const std::string& start) {
    const size_t at = text.find(start);
    if (at == std::string::npos) return {};
    return text.substr(at, text.find('\n', at) - at);
}

class MonkeyRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pethouse-monkeyrun-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        fs::create_directories(dir + "/tmp");
        // The player's folders and the temporary folder all point into this test's folder.
        env = "HOME=" + dir + "/home XDG_DATA_HOME=" + dir + "/xdg TMPDIR=" + dir + "/tmp";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir, env;
};

TEST_F(MonkeyRunTest, AShortRunOverEverySceneOfTheBuildPassesAndTouchesNoSaves) {
    const ph::Value build = ph::Value::parse(std::ifstream(ph::sourceTreeDir() + "/assets/build.json"));
    const size_t scenes = build["scenes"].size();
    const ProcessResult r = runPethouse(env, "--headless --monkey 2024:2000");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("monkey: passed: 2000 events from seed 2024"), std::string::npos) << r.out;
    const std::string visited = "scenes visited: " + std::to_string(scenes) + " of " + std::to_string(scenes);
    EXPECT_NE(r.out.find(visited), std::string::npos) << r.out;
    // The report names its slowest frame; how slow is the machine's business (a loaded CI machine, or
    // the sanitizers' slowdown), so only the form is checked here and the speed in the benchmarks.
    EXPECT_TRUE(std::regex_search(r.out, std::regex("slowest frame [0-9.]+ ms .*; [0-9]+ frames over 700 ms"))) << r.out;
    EXPECT_FALSE(fs::exists(dir + "/xdg/pethouse"));
    EXPECT_FALSE(fs::exists(dir + "/home/.local/share/pethouse"));
    EXPECT_TRUE(fs::is_empty(dir + "/tmp")) << "the monkey's temporary data folder is removed after a pass";
}

TEST_F(MonkeyRunTest, TheMonkeyVisitsTheLargePetSceneAndGetsOutAgainByPlay) {
    // Started in the large-pet scene, in landscape: the monkey finds its buttons and the back key,
    // and leaves it by play (the home button or the back key), not only by its scene jumps.
    const ProcessResult r = runPethouse(env, "--headless --monkey 31:600 --scene VirtualReality");
    ASSERT_EQ(r.code, 0) << r.out;
    std::smatch visits, exits;
    const std::string out = r.out;
    ASSERT_TRUE(std::regex_search(out, visits, std::regex("scenes visited: .* VirtualReality ([0-9]+)"))) << out;
    ASSERT_TRUE(std::regex_search(out, exits, std::regex("left by play, not by a jump: .* VirtualReality ([0-9]+)")))
        << out;
    EXPECT_GE(std::stoi(visits[1]), 2);
    EXPECT_GE(std::stoi(exits[1]), 2) << out;
}

TEST_F(MonkeyRunTest, TheMonkeyPlaysTheMiniGameAndGetsOutAgainByPlay) {
    // Started in the mini game: the monkey taps through its screens (play, pause, game over, the
    // back key on each) and leaves by the way back to the room, not only by its scene jumps.
    const ProcessResult r = runPethouse(env, "--headless --monkey 31:600 --scene FairyGame");
    ASSERT_EQ(r.code, 0) << r.out;
    std::smatch visits, exits;
    const std::string out = r.out;
    ASSERT_TRUE(std::regex_search(out, visits, std::regex("scenes visited: .* FairyGame ([0-9]+)"))) << out;
    ASSERT_TRUE(std::regex_search(out, exits, std::regex("left by play, not by a jump: .* FairyGame ([0-9]+)"))) << out;
    EXPECT_GE(std::stoi(visits[1]), 2);
    EXPECT_GE(std::stoi(exits[1]), 2) << out;
}

TEST_F(MonkeyRunTest, TheSameSeedReplaysTheSameRun) {
    const ProcessResult a = runPethouse(env, "--headless --monkey 77:300");
    const ProcessResult b = runPethouse(env, "--monkey 77:300");
    const ProcessResult c = runPethouse(env, "--monkey 78:300");
    ASSERT_EQ(a.code, 0) << a.out;
    ASSERT_EQ(b.code, 0) << b.out;
    const std::string digest = lineWith(a.out, "monkey: the game quit");
    ASSERT_FALSE(digest.empty()) << a.out;
    EXPECT_EQ(digest, lineWith(b.out, "monkey: the game quit"));
    EXPECT_EQ(lineWith(a.out, "monkey: events:"), lineWith(b.out, "monkey: events:"));
    EXPECT_NE(digest, lineWith(c.out, "monkey: the game quit"));
}

TEST_F(MonkeyRunTest, AnErrorInTheGameExitsWith1AndTheReport) {
    fs::create_directories(dir + "/assets/scenes");
    std::ofstream(dir + "/assets/build.json") << R"({"scenes": ["Broken"]})";
    std::ofstream(dir + "/assets/scenes/Broken.json") << R"({"objects": [{"name": "Pet", "components": [{"type": "Nope"}]}]})";
    const ProcessResult r = runPethouse(env, "--monkey 9:100 --assets " + dir + "/assets --data-dir " + dir + "/data");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("monkey: FAILED: an error was logged:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("unknown component type \"Nope\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("seed 9, event 1, scene (none loaded)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("replay: --monkey 9:1 with this run's other flags plays the same events"), std::string::npos) << r.out;
}

TEST_F(MonkeyRunTest, FlagsThatWouldLeaveTheMachineOrFightTheMonkeyAreRefused) {
    std::ofstream(dir + "/input.txt") << "0.1 tap 10 10\n";
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--monkey 1:10 --probe http://example.com/", "--probe must be a loopback address"},
        {"--monkey 1:10 --probe http://127.0.0.1.example.com/", "--probe must be a loopback address"},
        {"--monkey 1:10 --probe http://127.0.0.1@example.com/", "--probe must be a loopback address"},
        {"--monkey 1:10 --script " + dir + "/input.txt", "--script and --monkey do not go together"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = runPethouse(env, c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    const ProcessResult local = runPethouse(env, "--monkey 1:10 --probe http://localhost:9/");
    EXPECT_EQ(local.code, 0) << local.out;
}

}  // namespace
