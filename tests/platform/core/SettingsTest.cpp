// Stored settings: survive a restart, set a corrupt file aside, never half-written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/Settings.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pethouse-settings-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir); }
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(fs::path(dir) / name) << text; }
    std::vector<std::string> open(ph::Settings& s) {
        std::vector<std::string> problems;
        s.open(dir, [&](const std::string& p) { problems.push_back(p); });
        return problems;
    }
    std::string dir;
};

TEST_F(SettingsTest, ValuesSurviveARestartOfTheGame) {
    {
        test::TestGame::Options o;
        o.dataDir = dir;
        test::TestGame g(o);
        EXPECT_FALSE(g.engine().settings().hasKey("MyCoins"));
        EXPECT_EQ(g.engine().settings().getInt("MyCoins"), 0);
        g.engine().settings().setInt("MyCoins", 130);
        g.engine().settings().setInt("Gym", 0);
        auto writes = g.events("setting");
        ASSERT_EQ(writes.size(), 2u);
        EXPECT_EQ(writes[0]["key"], "MyCoins");
        EXPECT_EQ(writes[0]["value"], 130);
    }
    test::TestGame::Options o;
    o.dataDir = dir;
    test::TestGame g(o);
    EXPECT_EQ(g.engine().settings().getInt("MyCoins"), 130);
    EXPECT_TRUE(g.engine().settings().hasKey("Gym"));  // present with 0 is present
}

TEST_F(SettingsTest, ExtremeValuesRoundTrip) {
    ph::Settings s;
    open(s);
    s.setInt("min", std::numeric_limits<int32_t>::min());
    s.setInt("max", std::numeric_limits<int32_t>::max());
    ph::Settings again;
    EXPECT_TRUE(open(again).empty());
    EXPECT_EQ(again.getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(again.getInt("max"), std::numeric_limits<int32_t>::max());
}

TEST_F(SettingsTest, ACorruptFileIsSetAsideAndTheGameStartsFresh) {
    writeFile("settings.json", "{\"MyCoins\": 12,,,");
    ph::Settings s;
    auto problems = open(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot be read"), std::string::npos);
    EXPECT_FALSE(s.hasKey("MyCoins"));
    bool aside = false;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) {
            std::ifstream in(e.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(text, "{\"MyCoins\": 12,,,");  // kept as it was, for inspection
            aside = true;
        }
    EXPECT_TRUE(aside);
}

TEST_F(SettingsTest, ValuesThatAreNotInt32AreReportedAndDroppedOthersKept) {
    writeFile("settings.json", R"({"Sound": 1, "Big": 4294967296, "Half": 1.5, "Name": "x", "Neg": -3})");
    ph::Settings s;
    auto problems = open(s);
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(s.getInt("Sound"), 1);
    EXPECT_EQ(s.getInt("Neg"), -3);
    EXPECT_FALSE(s.hasKey("Big"));
    EXPECT_FALSE(s.hasKey("Half"));
    EXPECT_FALSE(s.hasKey("Name"));
}

TEST_F(SettingsTest, AStaleTemporaryFileIsRemovedAtStart) {
    writeFile("settings.json", R"({"Sound": 1})");
    writeFile("settings.json.tmp", R"({"Sound": 0, "Par)");
    ph::Settings s;
    EXPECT_TRUE(open(s).empty());
    EXPECT_EQ(s.getInt("Sound"), 1);
    EXPECT_FALSE(fs::exists(fs::path(dir) / "settings.json.tmp"));
}

// A writer process is killed at random moments while it rewrites the file; every time, the file
// that is left holds either the old or the new state, whole.
TEST_F(SettingsTest, AKillAtAnyPointOfAWriteLeavesTheOldOrTheNewValue) {
    for (int round = 0; round < 40; ++round) {
        {
            ph::Settings seed;
            open(seed);
            seed.setInt("Counter", 0);
            seed.setInt("Echo", 0);
        }
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ph::Settings s;
            s.open(dir);
            for (int32_t i = 1;; ++i) {
                s.setInt("Counter", i);
                s.setInt("Echo", i);  // two keys: a torn file would show them out of step
            }
        }
        usleep(static_cast<useconds_t>(200 + (round * 397) % 3000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ph::Settings after;
        auto problems = open(after);
        EXPECT_TRUE(problems.empty()) << "round " << round << ": " << problems[0];
        const int32_t counter = after.getInt("Counter");
        const int32_t echo = after.getInt("Echo");
        // Echo is written right after Counter: it equals Counter or trails it by one.
        EXPECT_TRUE(echo == counter || echo == counter - 1) << counter << " " << echo;
    }
}

TEST_F(SettingsTest, ParseAndSerializeRoundTrip) {
    const ph::Settings::Values values = {{"a", 1}, {"b \"quoted\"", -7}, {"ü", 2147483647}};
    std::vector<std::string> problems;
    auto back = ph::Settings::parse(ph::Settings::serialize(values), problems);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, values);
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(ph::Settings::parse("[1,2]", problems).has_value());
}

}  // namespace
