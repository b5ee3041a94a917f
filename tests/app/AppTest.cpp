// The pethouse program run as a child process: exit codes, the event log, the content check.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "support/BuildTree.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using test::ProcessResult;

// Runs pethouse with arguments (a shell fragment), stdout and stderr together.
ProcessResult pethouse(const std::string& args) { return test::runPethouse("", args); }

// Gives each test a temporary folder of its own for scripts, logs, content and the program's data
// folder, so that no run sees what another has stored.
class AppTest : public ::testing::Test {
protected:
    // Writes a file below the test's folder, making any subfolders in the name, and returns its
    // full path for use on a command line. The unnamed stream closes at the end of its statement,
    // so the text is on disk before the child process starts.
    std::string file(const std::string& name, const std::string& text) {
        const fs::path p = fs::path(dir) / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p.string();
    }
    // Parses each line as a JSON value of its own. A log that was never written gives an empty
    // list, because the first read fails.
    std::vector<ph::Value> readLog(const std::string& path) {
        std::vector<ph::Value> out;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) out.push_back(ph::Value::parse(line));
        return out;
    }
    // Must stay declared before dir: members are initialised in declaration order, and dir takes
    // its path from this one.
    test::TempDir temp_{"pethouse-app"};
    const std::string dir = temp_.path();
};

TEST_F(AppTest, HelpListsTheFlagsAndBadFlagsExitWith2) {
    ProcessResult help = pethouse("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--check-content"), std::string::npos);
    ProcessResult bad = pethouse("--nope");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("unknown option --nope"), std::string::npos);
}

TEST_F(AppTest, AHeadlessRunStopsAfterItsFramesAndWritesTheEventLog) {
    const std::string log = dir + "/events.jsonl";
    ProcessResult r = pethouse("--headless --frames 30 --data-dir " + dir + "/data --log " + log);
    ASSERT_EQ(r.code, 0) << r.out;
    auto events = readLog(log);
    // The renderer's debug line about the GL driver may come first; the scene is the first event.
    auto scene = std::find_if(events.begin(), events.end(), [](const ph::Value& e) { return e["event"] != "debug"; });
    // Stops the test here on an empty log, since the lines below dereference the iterator.
    ASSERT_NE(scene, events.end());
    EXPECT_EQ((*scene)["event"], "scene");
    EXPECT_EQ((*scene)["frame"], 1);
    EXPECT_TRUE(scene->contains("time"));
}

TEST_F(AppTest, AScriptLineThatCannotBeParsedStopsTheRunNamingTheLine) {
    // The first line is valid, so the reported line number has to be counted, not just be 1.
    const std::string script = file("input.txt", "0.1 tap 10 10\n0.2 wiggle\n");
    ProcessResult r = pethouse("--headless --frames 30 --data-dir " + dir + "/data --script " + script);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("input.txt:2: unknown action"), std::string::npos) << r.out;
    // This line is well formed, but its target is not in the scene. The name contains a space and
    // must come back whole in the message.
    const std::string missing = file("missing.txt", "0.1 tap @Nobody Here\n");
    r = pethouse("--headless --frames 30 --data-dir " + dir + "/data --script " + missing);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("missing.txt:1: no object \"Nobody Here\""), std::string::npos) << r.out;
}

TEST_F(AppTest, AnUnknownStartSceneExitsWith2) {
    ProcessResult r = pethouse("--headless --frames 1 --data-dir " + dir + "/data --scene NoSuchScene");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("NoSuchScene"), std::string::npos);
}

TEST_F(AppTest, AnInstalledGameReadsTheContentOfItsOwnPrefix) {
    // PREFIX/bin/pethouse reads PREFIX/share/pethouse/assets, wherever it is started from.
    const fs::path prefix = fs::path(dir) / "prefix";
    fs::create_directories(prefix / "bin");
    // The program is copied, not run from the build tree, because its own location is what leads
    // it to the assets.
    fs::copy_file(test::buildTreeDir() + "/pethouse", prefix / "bin" / "pethouse");
    // The smallest content that passes: one scene with one object and no templates, which gives
    // the counts expected below.
    file("prefix/share/pethouse/assets/build.json", R"({"scenes": ["Only"]})");
    file("prefix/share/pethouse/assets/scenes/Only.json", R"({"objects": [{"name": "A"}]})");
    // Starting in / rules out a path relative to the working directory, and unsetting
    // PETHOUSE_ASSETS keeps a value from the caller's environment from choosing the folder.
    const test::ProcessResult r =
        test::runCommand("cd / && env -u PETHOUSE_ASSETS " + (prefix / "bin" / "pethouse").string() + " --check-content");
    EXPECT_EQ(r.code, 0) << r.out;
    // The folder is part of the expected text, as it shows which assets were read.
    EXPECT_NE(r.out.find("1 scenes, 0 templates, 0 errors in " + (prefix / "share/pethouse/assets").string()),
              std::string::npos)
        << r.out;
}

TEST_F(AppTest, CheckContentPassesOnTheGameAndListsEveryErrorOfBrokenContent) {
    ProcessResult good = pethouse("--check-content");
    EXPECT_EQ(good.code, 0) << good.out;
    // Three files with one fault each: an unknown component type, JSON that breaks off, and a
    // string where a number belongs. One run must report them all, so the check has to carry on
    // past a file it cannot parse.
    file("assets/build.json", R"({"scenes": ["One", "Two"]})");
    file("assets/scenes/One.json", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})");
    // The text ends inside the children array, so the parser runs out of input.
    file("assets/scenes/Two.json", R"({"objects": [{"name": "B", "children": [)");
    file("assets/templates/T.json", R"({"components": [{"type": "Camera", "fields": {"fieldOfView": "wide"}}]})");
    ProcessResult bad = pethouse("--check-content --assets " + dir + "/assets");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("One.json: A: unknown component type \"NoSuchType\""), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("Two.json: malformed JSON"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("T.json: T: fieldOfView: expected a number"), std::string::npos) << bad.out;
    // The total also catches a single fault being reported twice.
    EXPECT_NE(bad.out.find("3 errors"), std::string::npos) << bad.out;
}

}  // namespace
