// `pethouse --headless --monkey SEED:EVENTS` as a child process: a short run over every scene of
// the build passes and leaves the player's saves alone; the same seed replays the same run; a
// failure exits 1 with the report; flags that would take it off the machine are refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/core/Value.h"
#include "platform/core/SourceTree.h"
#include "support/BuildTree.h"

namespace fs = std::filesystem;

namespace {

struct ProcessResult {
    int code = -1;
    std::string out;
};

// Runs pethouse with an environment prefix and arguments (shell fragments), both streams together.
ProcessResult pethouse(const std::string& env, const std::string& args) {
    const std::string cmd = env + " " + test::buildTreeDir() + "/pethouse " + args + " 2>&1";
    ProcessResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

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
    const ProcessResult r = pethouse(env, "--headless --monkey 2024:2000");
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

TEST_F(MonkeyRunTest, TheSameSeedReplaysTheSameRun) {
    const ProcessResult a = pethouse(env, "--headless --monkey 77:300");
    const ProcessResult b = pethouse(env, "--monkey 77:300");
    const ProcessResult c = pethouse(env, "--monkey 78:300");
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
    const ProcessResult r = pethouse(env, "--monkey 9:100 --assets " + dir + "/assets --data-dir " + dir + "/data");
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
        const ProcessResult r = pethouse(env, c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    const ProcessResult local = pethouse(env, "--monkey 1:10 --probe http://localhost:9/");
    EXPECT_EQ(local.code, 0) << local.out;
}

}  // namespace
