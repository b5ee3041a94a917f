// The game on a machine that lacks something: no audio device, no microphone, no network, no
// display. Each gives one clear line saying what is missing, and the game plays on: a few hundred
// frames of taps and back keys, then a monkey burst, with no error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <fstream>
#include <optional>
#include <thread>

#include "app/Monkey.h"
#include "game/GameComponents.h"
#include "platform/Platform.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/Microphone.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/SourceTree.h"
#include "platform/input/Input.h"
#include "platform/services/DeploymentConfig.h"
#include "support/BuildTree.h"
#include "support/GameRun.h"

namespace fs = std::filesystem;

namespace {

// Sets environment variables for the life of the object, then puts the old values back.
class ScopedEnv {
public:
    ScopedEnv(const std::vector<std::pair<const char*, const char*>>& vars) {
        for (auto& [name, value] : vars) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
    }
    ~ScopedEnv() {
        for (auto& [name, old] : saved_) {
            if (old) setenv(name.c_str(), old->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class NoDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ph::registerEngineComponents(ph::ComponentRegistry::global());
        game::registerGameComponents(ph::ComponentRegistry::global());
        std::string pattern = (fs::temp_directory_path() / "pethouse-nodevice-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    // The real game. `devices`: as a windowed run opens them (output and microphone), without
    // drawing a window; otherwise headless. Links are never opened, the probe stays on loopback.
    app::Monkey::Launcher launcher(bool devices) {
        ph::EngineConfig c;
        c.headless = !devices;
        c.render = false;
        c.assetsDir = ph::sourceTreeDir() + "/assets";
        c.dataDir = dir + "/data";
        c.logInMemory = true;
        c.echoDebug = false;
        c.noOpen = true;
        c.probeUrl = ph::DeploymentConfig::kHeadlessProbe;
        return [c](std::string& error) {
            auto engine = std::make_unique<ph::Engine>();
            ph::addEngineServices(*engine, c);
            if (!engine->init(c, error)) engine.reset();
            return engine;
        };
    }

    // A few hundred frames of a child's play: taps across the screen, now and then the back key.
    static void play(ph::Engine& engine, int frames) {
        for (int f = 0; f < frames; ++f) {
            const glm::vec2 at{static_cast<float>((f * 37) % 540), static_cast<float>((f * 91) % 960)};
            if (f % 20 == 0) ph::Input::get().pointerDown(at);
            if (f % 20 == 2) ph::Input::get().pointerUp(at);
            if (f % 100 == 50) ph::Input::get().backKey();
            engine.runFrame(1.0f / 60.0f);
        }
    }

    // The debug lines that start with `prefix`.
    static std::vector<std::string> lines(ph::Engine& engine, const std::string& prefix) {
        std::vector<std::string> out;
        for (const ph::Value& e : engine.log().events("debug"))
            if (const std::string t = e.value("text", std::string()); t.rfind(prefix, 0) == 0) out.push_back(t);
        return out;
    }

    void expectAMonkeyBurstPasses(bool devices) {
        app::Monkey monkey({.seed = 12, .events = 300}, launcher(devices));
        const app::Monkey::Result r = monkey.run();
        EXPECT_TRUE(r.passed) << r.failure;
        EXPECT_EQ(r.eventsRun, 300);
    }

    std::string dir;
};

TEST_F(NoDeviceTest, NoAudioOutputMixesWithoutADeviceAfterOneLine) {
    // No audio system at all, and an audio system without a device to play on.
    // Vectors, not nested initializer lists: an inner list's array would not outlive this line.
    const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> cases[] = {
        {"no audio system", {{"SDL_AUDIODRIVER", "no-such-driver"}}},
        {"no output device", {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/no/such/folder/out.raw"}}},
    };
    for (auto& [what, vars] : cases) {
        SCOPED_TRACE(what);
        ScopedEnv env(vars);
        std::string error;
        auto engine = launcher(true)(error);
        ASSERT_TRUE(engine) << error;
        play(*engine, 300);
        const auto said = lines(*engine, "audio: no output");
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("mixing without"), std::string::npos) << said[0];
        EXPECT_FALSE(ph::service<ph::AudioService>()->deviceOpen());
        EXPECT_EQ(engine->log().errorCount(), 0u);
        engine.reset();
        expectAMonkeyBurstPasses(true);
    }
}

TEST_F(NoDeviceTest, NoMicrophoneGivesSilentRecordingsAfterOneLine) {
    // Sound plays (into nothing), but the capture device cannot be opened.
    ScopedEnv env({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"},
                   {"SDL_DISKAUDIOFILEIN", "/no/such/folder/in.raw"}});
    std::string error;
    auto engine = launcher(true)(error);
    ASSERT_TRUE(engine) << error;
    EXPECT_TRUE(ph::service<ph::AudioService>()->deviceOpen());
    ph::Microphone::start(true, 10, 44100);
    play(*engine, 150);
    ph::Microphone::end();
    ph::Microphone::start(false, 3, 44100);  // the detector and the recorder take turns
    play(*engine, 150);
    EXPECT_EQ(ph::Microphone::position(), 0);
    const auto said = lines(*engine, "microphone: ");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("recordings stay silent"), std::string::npos) << said[0];
    EXPECT_EQ(engine->log().errorCount(), 0u);
    engine.reset();
    expectAMonkeyBurstPasses(true);
}

TEST_F(NoDeviceTest, NoNetworkShowsTheStartScenesErrorAfterOneLine) {
    // The start scene's connectivity check asks the probe, a closed loopback port here.
    std::string error;
    auto engine = launcher(false)(error);
    ASSERT_TRUE(engine) << error;
    ph::World& world = engine->world();
    auto shown = [&](const char* path) {
        const ph::GameObject* o = world.findByPath(path);
        return o && o->activeInHierarchy();
    };
    // The refusal comes in real time: frames until the check has its answer, a few seconds at most.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!shown("UI Root/Check/TryAgain") && std::chrono::steady_clock::now() < until) {
        engine->runFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(shown("UI Root/Check/TryAgain"));
    EXPECT_TRUE(shown("UI Root/Check/Error"));
    EXPECT_FALSE(shown("UI Root/Check/Play"));
    const auto said = lines(*engine, "network: ");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("http://127.0.0.1:9/ did not answer (connect: "), std::string::npos) << said[0];
    play(*engine, 300);
    // Try again: the scene loads again and asks again, and says so again.
    const size_t before = lines(*engine, "network: ").size();
    const auto at = world.findByPath("UI Root/Check/TryAgain")->components().front()->screenPoint();
    ASSERT_TRUE(at.has_value());
    ph::Input::get().pointerDown(*at);
    engine->runFrame(1.0f / 60.0f);
    ph::Input::get().pointerUp(*at);
    const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (lines(*engine, "network: ").size() == before && std::chrono::steady_clock::now() < again) {
        engine->runFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(lines(*engine, "network: ").size(), before + 1);
    play(*engine, 10);
    EXPECT_TRUE(shown("UI Root/Check/TryAgain"));
    EXPECT_EQ(engine->log().errorCount(), 0u);
    engine.reset();
    expectAMonkeyBurstPasses(false);
}

// The binary, with no display in its environment.
using test::ProcessResult;

ProcessResult pethouse(const std::string& args) {
    return test::runPethouse("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", args);
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(NoDeviceTest, NoDisplayPlaysHeadlessAndAWindowedRunSaysWhy) {
    std::ofstream(dir + "/input.txt") << "0.5 tap 270 480\n1.0 down 100 100\n1.2 move 400 800\n1.4 up\n2.0 key back\n"
                                         "3.0 tap 50 900\n4.0 key back\n";
    const ProcessResult headless = pethouse("--headless --frames 300 --data-dir " + dir + "/data --script " + dir +
                                            "/input.txt --log " + dir + "/events.jsonl");
    ASSERT_EQ(headless.code, 0) << headless.out;
    EXPECT_EQ(count(headless.out, "[debug] render: "), 1u) << headless.out;
    EXPECT_NE(headless.out.find("(offscreen)"), std::string::npos) << headless.out;
    EXPECT_EQ(count(headless.out, "[error]"), 0u) << headless.out;

    const ProcessResult monkey = pethouse("--headless --monkey 12:300");
    EXPECT_EQ(monkey.code, 0) << monkey.out;
    EXPECT_NE(monkey.out.find("monkey: passed: 300 events"), std::string::npos) << monkey.out;

    // A console display (KMS) would be a real one: only without it is there nothing to show on.
    if (fs::exists("/dev/dri")) GTEST_SKIP() << "this machine has a console display";
    const ProcessResult windowed = pethouse("--frames 30 --data-dir " + dir + "/data");
    EXPECT_EQ(windowed.code, 2) << windowed.out;
    EXPECT_EQ(count(windowed.out, "pethouse: no display to show the game on"), 1u) << windowed.out;
}

}  // namespace
