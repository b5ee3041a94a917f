// The clip and state machine library: the game's files, clips added in memory, bad files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimScenes.h"
#include "platform/anim/AnimationService.h"
#include "platform/anim/Clip.h"
#include "platform/anim/StateGraph.h"
#include "platform/core/Json.h"
#include "support/TestGame.h"

using namespace animtest;
using test::TestGame;

namespace {

TEST(AnimationAssetsTest, EveryClipAndMachineOfTheGameReads) {
    TestGame::Options options;
    options.realAssets = true;
    TestGame g(options);
    ph::AnimationAssets& assets = ph::service<ph::AnimationService>()->assets();
    const auto clips = assets.clipNames();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "FigureWave"), clips.end());
    for (const auto& name : clips) {
        std::string error;
        EXPECT_NE(assets.clip(name, error), nullptr) << error;
    }
    for (const auto& name : assets.machineNames()) {
        std::string error;
        EXPECT_NE(assets.machine(name, error), nullptr) << error;
    }
}

TEST(AnimationAssetsTest, ClipsAreSharedUntilReplaced) {
    TestGame g;
    ph::AnimationAssets& assets = ph::service<ph::AnimationService>()->assets();
    assets.addClip("Hop", clip("Hop", 0.5f, "once"));
    std::string error;
    auto first = assets.clip("Hop", error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(assets.clip("Hop", error), first) << "parsed once";
    assets.addClip("Hop", clip("Hop", 0.75f, "once"));
    EXPECT_FLOAT_EQ(assets.clip("Hop", error)->length, 0.75f);
    EXPECT_FLOAT_EQ(first->length, 0.5f) << "players holding the old clip keep it";
}

TEST(AnimationAssetsTest, BadFilesNameTheFileAndThePlace) {
    TestGame g;
    ph::AnimationAssets& assets = ph::service<ph::AnimationService>()->assets();
    assets.addClip("Bad", clip("Bad", 1.0f, "once", {track("Arm", "position", {{0, {0, 0, 0}}, {0, {1, 0, 0}}})}));
    assets.addMachine("Loop", {{"layers", {{{"states", {{{"name", "A"}, {"transitions", {{{"to", "A"}}}}}}}}}}});
    std::string error;
    EXPECT_EQ(assets.clip("Bad", error), nullptr);
    EXPECT_EQ(error, "<clip Bad>: clip \"Bad\": track 1: key 2: key times must increase");
    EXPECT_EQ(assets.machine("Loop", error), nullptr);
    EXPECT_EQ(error, "<state machine Loop>: layer \"Base\": state \"A\": transition 1: a transition needs an "
                     "\"exitTime\" or conditions in \"when\"");
    EXPECT_EQ(assets.clip("Nothing", error), nullptr);
    EXPECT_EQ(error, "no clip named \"Nothing\"");
}

TEST(AnimationAssetsTest, GeneratorMarksOnClipAndMachineFilesAreReadPast) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "pethouse-anim-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    fs::create_directories(dir / "clips");
    fs::create_directories(dir / "machines");
    ph::Value hop = clip("Hop", 1.0f, "once");
    hop["generated"] = "scripts/content/pets.py - do not edit";
    std::ofstream(dir / "clips" / "Hop.json") << hop.dump();
    std::ofstream(dir / "machines" / "Jumper.json")
        << R"({"generated": "scripts/content/pets.py - do not edit", "layers": [{"states": [{"name": "A", "clip": "Hop"}]}]})";
    std::ofstream(dir / "clips" / "Bad.json") << R"({"generated": 2, "name": "Bad", "length": 1, "tracks": []})";
    ph::AnimationAssets assets;
    assets.setFolder(dir.string());
    std::string error;
    EXPECT_NE(assets.clip("Hop", error), nullptr) << error;
    EXPECT_NE(assets.machine("Jumper", error), nullptr) << error;
    EXPECT_EQ(assets.clip("Bad", error), nullptr);
    EXPECT_NE(error.find("Bad.json: \"generated\" names the script"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
