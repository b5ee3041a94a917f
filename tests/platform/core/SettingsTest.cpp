// Stored settings: survive a restart, set a corrupt file aside, never half-written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "support/FaultyFiles.h"

#include "platform/core/Settings.h"
#include "support/TestGame.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(fs::path(dir) / name) << text; }
    std::vector<std::string> open(ph::Settings& s) {
        std::vector<std::string> problems;
        s.open(dir, [&](const std::string& p) { problems.push_back(p); });
        return problems;
    }
    test::TempDir temp_{"pethouse-settings"};
    const std::string dir = temp_.path();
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

// The kill campaign: a writer process is killed at random moments while it rewrites the file;
// every time, the file left holds either the old or the new state, whole, and no write the writer
// saw finish is lost. CI runs a short campaign; PH_KILL_CAMPAIGN=N runs N kills (docs/monkey.md).
TEST_F(SettingsTest, AKillAtAnyPointOfAWriteLeavesTheOldOrTheNewValue) {
    const char* asked = std::getenv("PH_KILL_CAMPAIGN");
    const int rounds = asked ? std::max(1, std::atoi(asked)) : 40;
    std::mt19937 random(20261230);
    int damaged = 0, lost = 0;
    for (int round = 0; round < rounds; ++round) {
        {
            ph::Settings seed;
            open(seed);
            seed.setInt("Counter", 0);
            seed.setInt("Echo", 0);
        }
        int confirmed[2];
        ASSERT_EQ(pipe(confirmed), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(confirmed[0]);
            ph::Settings s;
            s.open(dir);
            for (int32_t i = 1;; ++i) {
                s.setInt("Counter", i);
                s.setInt("Echo", i);  // two keys: a torn file would show them out of step
                if (write(confirmed[1], &i, sizeof i) != sizeof i) _exit(3);  // both writes returned
            }
        }
        close(confirmed[1]);
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(100, 4000)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        int32_t last = 0;
        for (int32_t i; read(confirmed[0], &i, sizeof i) == sizeof i;) last = i;
        close(confirmed[0]);

        ph::Settings after;
        auto problems = open(after);
        const int32_t counter = after.getInt("Counter");
        const int32_t echo = after.getInt("Echo");
        // Echo is written right after Counter: it equals Counter or trails it by one.
        const bool whole = problems.empty() && (echo == counter || echo == counter - 1);
        std::vector<std::string> backupProblems;
        std::ifstream backup(after.backupPath());
        const std::string backupText((std::istreambuf_iterator<char>(backup)), {});
        const bool backupWhole = ph::Settings::parse(backupText, backupProblems).has_value() && backupProblems.empty();
        if (!whole || !backupWhole) ++damaged;
        if (echo < last) ++lost;
        EXPECT_TRUE(whole) << "round " << round << ": " << (problems.empty() ? "" : problems[0]) << " " << counter
                           << " " << echo;
        EXPECT_TRUE(backupWhole) << "round " << round << ": " << backupText;
        EXPECT_GE(echo, last) << "round " << round << ": a finished write was lost";
    }
    std::printf("kill campaign: %d kills, %d damaged, %d lost\n", rounds, damaged, lost);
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

using Fault = test::FaultyFiles::Fault;

// A sequence of setting writes, and the state after each: states[j] after the j-th write.
struct WriteSequence {
    std::vector<std::pair<std::string, int32_t>> writes = {{"MyCoins", 130}, {"Gym", 1},    {"MyCoins", 80},
                                                           {"Owl", 1},       {"MyCoins", 5}, {"Character", 1}};
    std::vector<ph::Settings::Values> states() const {
        std::vector<ph::Settings::Values> out = {{{"MyCoins", 10}, {"Sound", 1}}};
        for (auto& [key, value] : writes) {
            out.push_back(out.back());
            out.back()[key] = value;
        }
        return out;
    }
};

class SettingsFaultTest : public SettingsTest {
protected:
    // The store as the previous run of the game left it: states()[0] on disk.
    void seed() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        test::FaultyFiles plain;  // no faults, and no wait for the disk
        ph::Settings s;
        s.useFiles(plain);
        open(s);
        const auto first = WriteSequence().states()[0];
        for (auto& [key, value] : first) s.setInt(key, value);
    }
    // A restart of the game now, on a copy of the folder (the run under test goes on).
    ph::Settings::Values restart(std::vector<std::string>& problems) const {
        const std::string copy = dir + "-restart";
        fs::remove_all(copy);
        fs::copy(dir, copy);
        ph::Settings s;
        s.open(copy, [&](const std::string& p) { problems.push_back(p); });
        fs::remove_all(copy);
        return s.values();
    }
};

// Every call of every kind fails once, in turn: after each write a restart reads the values from
// before it or after it, never neither and never a mix, and the write after a failure stores all.
TEST_F(SettingsFaultTest, AFailedWriteFlushOrRenameAtAnyStepLeavesTheOldOrTheNewValues) {
    const WriteSequence sequence;
    const auto states = sequence.states();
    // How many calls of each kind the whole sequence makes.
    test::FaultyFiles count;
    {
        seed();
        ph::Settings s;
        s.useFiles(count);
        open(s);
        for (auto& [key, value] : sequence.writes) s.setInt(key, value);
    }
    ASSERT_GT(count.writes, 2 * int(sequence.writes.size()) - 1);  // the backup and the file each time
    ASSERT_EQ(count.renames, 2 * int(sequence.writes.size()) - 0);
    const std::pair<Fault, int> kinds[] = {{Fault::Write, count.writes},       {Fault::Flush, count.flushes},
                                           {Fault::Rename, count.renames},     {Fault::FolderFlush, count.folderFlushes},
                                           {Fault::ShortWrite, count.writes},  {Fault::ShortThenFull, count.writes}};
    int cases = 0;
    for (auto [kind, calls] : kinds) {
        for (int n = 1; n <= calls; ++n) {
            SCOPED_TRACE(std::string(test::faultName(kind)) + " number " + std::to_string(n));
            ++cases;
            seed();
            test::FaultyFiles files(kind, n);
            ph::Settings s;
            s.useFiles(files);
            std::vector<std::string> lines;
            s.open(dir, [&](const std::string& p) { lines.push_back(p); });
            for (size_t j = 0; j < sequence.writes.size(); ++j) {
                s.setInt(sequence.writes[j].first, sequence.writes[j].second);
                EXPECT_EQ(s.values(), states[j + 1]) << "the game plays on with what it was told";
                std::vector<std::string> problems;
                const auto back = restart(problems);
                EXPECT_TRUE(problems.empty()) << problems[0];
                EXPECT_TRUE(back == states[j] || back == states[j + 1]) << "after write " << j + 1;
            }
            ASSERT_TRUE(files.struck());
            // The next write that succeeds stores everything, whichever write failed.
            s.setInt("Score", 7);
            auto all = states.back();
            all["Score"] = 7;
            std::vector<std::string> problems;
            EXPECT_EQ(restart(problems), all);
            // A failure that reached the caller says so once, and the next success says so too.
            const bool harmless = kind == Fault::ShortWrite;
            EXPECT_EQ(lines.size(), harmless ? 0u : 2u);
            if (!harmless) {
                EXPECT_NE(lines[0].find("cannot be saved"), std::string::npos) << lines[0];
            }
            EXPECT_FALSE(fs::exists(fs::path(dir) / "settings.json.tmp"));
        }
    }
    EXPECT_GT(cases, 60);
}

// A folder that cannot be written: the game goes on with the values in memory, one line says so,
// and the first write that succeeds again stores every change.
TEST_F(SettingsFaultTest, AReadOnlyOrFullFolderKeepsTheValuesInMemoryUntilAWriteSucceeds) {
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full disk");
        seed();
        test::FaultyFiles files;
        ph::Settings s;
        s.useFiles(files);
        std::vector<std::string> lines;
        s.open(dir, [&](const std::string& p) { lines.push_back(p); });
        (readOnly ? files.readOnly : files.full) = true;
        s.setInt("MyCoins", 70);
        s.setInt("Gym", 1);
        s.setInt("Owl", 1);
        EXPECT_EQ(s.getInt("MyCoins"), 70);
        EXPECT_TRUE(s.hasKey("Owl"));
        EXPECT_TRUE(s.unsaved());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(readOnly ? "Read-only" : "No space"), std::string::npos) << lines[0];
        std::vector<std::string> problems;
        EXPECT_EQ(restart(problems), WriteSequence().states()[0]) << "the file on disk is untouched";

        files.readOnly = files.full = false;
        s.setInt("Sound", 0);
        EXPECT_FALSE(s.unsaved());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[1].find("saved again"), std::string::npos);
        const ph::Settings::Values all = {{"MyCoins", 70}, {"Gym", 1}, {"Owl", 1}, {"Sound", 0}};
        EXPECT_EQ(restart(problems), all);
        EXPECT_TRUE(problems.empty());
    }
}

// A damaged file is set aside and the backup takes its place: the values of the write before the
// last, with one line that says so; the next start reads the restored file without a word.
TEST_F(SettingsTest, ADamagedFileIsSetAsideAndTheBackupRestored) {
    {
        ph::Settings s;
        open(s);
        s.setInt("MyCoins", 300);
        s.setInt("Gym", 1);
        s.setInt("Turtle", 1);  // the last write: lost with the damaged file
    }
    writeFile("settings.json", "{\"MyCoins\": 3");
    ph::Settings s;
    auto problems = open(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot be read; kept as"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("restored the backup"), std::string::npos) << problems[0];
    EXPECT_EQ(s.values(), (ph::Settings::Values{{"MyCoins", 300}, {"Gym", 1}}));
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    ph::Settings again;
    EXPECT_TRUE(open(again).empty());
    EXPECT_EQ(again.values(), s.values());
    // A file that is gone is replaced the same way.
    fs::remove(fs::path(dir) / "settings.json");
    ph::Settings gone;
    problems = open(gone);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("missing"), std::string::npos);
    EXPECT_EQ(gone.getInt("MyCoins"), 300);
}

// When the damaged file cannot be set aside, the line says so and nothing is written over it:
// the game runs on the backup's values in memory.
TEST_F(SettingsTest, ADamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    {
        ph::Settings s;
        open(s);
        s.setInt("MyCoins", 40);
        s.setInt("Gym", 1);
    }
    writeFile("settings.json", "not json at all");
    test::FaultyFiles files(test::FaultyFiles::Fault::Rename, 1);
    ph::Settings s;
    s.useFiles(files);
    auto problems = open(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("setting it aside failed"), std::string::npos) << problems[0];
    EXPECT_EQ(problems[0].find("kept as"), std::string::npos) << "no claim that it was kept aside";
    EXPECT_EQ(s.getInt("MyCoins"), 40);
    s.setInt("MyCoins", 45);
    EXPECT_EQ(s.getInt("MyCoins"), 45);
    std::ifstream in(fs::path(dir) / "settings.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "not json at all");
    EXPECT_EQ(files.writes, 0);
}

}  // namespace
