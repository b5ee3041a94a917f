// The game from its first frame, run as a player would: headless with a script that taps play
// on the start scene and play on the menu (ending in the main room), and in a real window under
// Xvfb with the network off (the error text and try again). Checked through the event log and
// the screenshots.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "support/GameRun.h"
#include "support/LoopbackServer.h"
#include "support/PngFile.h"
#include "support/BuildTree.h"

namespace {

namespace fs = std::filesystem;

class LaunchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ph-launch-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const std::string& args) {
        const std::string cmd = test::buildTreeDir() + "/pethouse --data-dir " + (dir_ / "data").string() +
                                " --log " + file("events.jsonl") + " " + args + " > " + file("out.txt") + " 2>&1";
        return test::gameExitCode(std::system(cmd.c_str()), file("out.txt"));
    }
    std::string file(const char* name) const { return (dir_ / name).string(); }
    std::string write(const char* name, const std::string& text) const {
        std::ofstream(file(name)) << text;
        return file(name);
    }
    std::vector<ph::Value> events(const std::string& kind) const {
        std::vector<ph::Value> out;
        std::ifstream in(file("events.jsonl"));
        for (std::string line; std::getline(in, line);) {
            ph::Value e = ph::Value::parse(line, nullptr, false);
            if (!e.is_discarded() && e.value("event", "") == kind) out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> scenes() const {
        std::vector<std::string> names;
        for (auto& e : events("scene")) names.push_back(e["name"].get<std::string>());
        return names;
    }
    static size_t distinctColours(const ph::Image& img) {
        std::set<uint32_t> colours;
        for (size_t i = 0; i < img.pixels.size(); i += 4 * 7)
            colours.insert(uint32_t(img.pixels[i]) << 16 | uint32_t(img.pixels[i + 1]) << 8 | img.pixels[i + 2]);
        return colours.size();
    }
    // The pixel at x from the left, y from the top, as "r g b" for messages.
    static std::string rgb(const ph::Image& img, int x, int y) {
        const glm::u8vec4 p = img.at(x, y);
        std::ostringstream s;
        s << int(p.x) << ' ' << int(p.y) << ' ' << int(p.z);
        return s.str();
    }
    static bool greenish(glm::u8vec4 p) { return p.y > p.x + 40 && p.y > p.z + 40; }
    static bool orangeish(glm::u8vec4 p) { return p.x > 200 && p.y > 80 && p.y < 200 && p.z < 140; }
    static bool creamish(glm::u8vec4 p) { return p.x > 230 && p.y > 200 && p.z > 160 && p.x > p.z + 10; }

    fs::path dir_;
};

TEST_F(LaunchRunTest, TappingPlayOnTheStartAndOnTheMenuEndsInTheMainRoom) {
    test::LoopbackServer probe;
    ASSERT_TRUE(probe.listening());
    const std::string script = write("play.txt",
                                     "# the cover lifts at 4 s\n"
                                     "4.30 tap @UI Root/Check/Play\n"
                                     "5.60 tap @UI Root/Play\n");
    ASSERT_EQ(run("--headless --frames 400 --probe " + probe.url() + " --script " + script + " --screenshot 250:" +
                  file("start.png") + " --screenshot 320:" + file("menu.png")),
              0)
        << std::ifstream(file("out.txt")).rdbuf();
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Start", "MainScene", "MainRoom"}));
    EXPECT_EQ(probe.answered(), 1);
    EXPECT_TRUE(events("error").empty());
    // The first picture is of the start scene (after its cover lifted), the second of the menu.
    const auto shots = events("screenshot");
    const auto sceneAt = events("scene");
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_EQ(sceneAt.size(), 3u);
    EXPECT_LT(shots[0]["frame"], sceneAt[1]["frame"]);
    EXPECT_GT(shots[1]["frame"], sceneAt[1]["frame"]);
    EXPECT_LT(shots[1]["frame"], sceneAt[2]["frame"]);

    const auto start = test::readPng(file("start.png"));
    const auto menu = test::readPng(file("menu.png"));
    ASSERT_TRUE(start && menu);
    EXPECT_GT(distinctColours(*start), 200u);
    EXPECT_GT(distinctColours(*menu), 200u);
    // The start scene's big green play button, and the ginger cat of the menu.
    EXPECT_TRUE(greenish(start->at(270 - 80, 705))) << rgb(*start, 270 - 80, 705);
    EXPECT_TRUE(orangeish(menu->at(270, 380))) << rgb(*menu, 270, 380);  // between the cat's eyes
}

TEST_F(LaunchRunTest, AHeadlessRunStopsWhenAskedToStop) {
    // A long headless run, stopped (SIGTERM, as a launcher or `kill` does) once its first frame is
    // in the log; `timeout` ends the whole test run if the stop goes unheard.
    const std::string log = file("events.jsonl");
    const std::string cmd = "timeout -s KILL 60 sh -c '" + test::buildTreeDir() + "/pethouse --headless --frames 100000000 --data-dir " +
                            (dir_ / "data").string() + " --log " + log + " > " + file("out.txt") +
                            " 2>&1 & pid=$!; until grep -qs startup " + log +
                            "; do sleep 0.05; done; kill -TERM $pid; wait $pid; echo \"exit $?\"'";
    const test::ProcessResult r = test::runCommand(cmd);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("exit 143"), std::string::npos) << r.out;  // ended by the signal
}

TEST_F(LaunchRunTest, AWindowWithoutNetworkOpensOnTheStartSceneWithTheErrorAndTryAgain) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    const std::string refused = test::LoopbackServer::urlOf(test::LoopbackServer::refusedPort());
    // About 60 frames a second in a window: the cover has lifted well before frame 320.
    ASSERT_EQ(run("--frames 330 --probe " + refused + " --screenshot 320:" + file("window.png")), 0)
        << std::ifstream(file("out.txt")).rdbuf();
    ASSERT_FALSE(scenes().empty());
    EXPECT_EQ(scenes().front(), "Start");
    ASSERT_EQ(events("http").size(), 1u);
    EXPECT_EQ(events("http")[0]["error"], "connect");
    const auto w = test::readPng(file("window.png"));
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->width, 540);
    EXPECT_EQ(w->height, 960);
    EXPECT_TRUE(creamish(w->at(80, 697))) << "the error text's card: " << rgb(*w, 80, 697);
    EXPECT_TRUE(orangeish(w->at(270 - 45, 832))) << "try again: " << rgb(*w, 270 - 45, 832);
    EXPECT_FALSE(greenish(w->at(270 - 80, 705))) << "no play button: " << rgb(*w, 270 - 80, 705);
}

}  // namespace
