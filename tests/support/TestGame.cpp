/*
 * Runs a whole engine inside a test, one frame at a time. The constructor prepares a data folder
 * and a configuration, starts the engine and stores the settings; the test then loads scenes,
 * feeds input and steps frames, and reads the results from the world or the in-memory event log.
 * Input goes through the process-wide Input object and is followed by frames, since time moves
 * only when step() runs them.
 */
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/GameComponents.h"
#include "platform/Platform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SourceTree.h"
#include "platform/input/Input.h"

namespace test {

namespace fs = std::filesystem;

TestGame::TestGame() : TestGame(Options{}) {}

TestGame::TestGame(Options options) : options_(std::move(options)) {
    // The component registry is shared by the whole process, so a second TestGame must not
    // register everything again.
    static bool registered = false;
    if (!registered) {
        ph::registerEngineComponents(ph::ComponentRegistry::global());
        game::registerGameComponents(ph::ComponentRegistry::global());
        registered = true;
    }
    if (options_.dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "pethouse-test-XXXXXX").string();
        // mkdtemp() replaces the Xs in place, which is why the pattern is a writable string.
        dataDir_ = mkdtemp(pattern.data());
        ownsDataDir_ = !options_.keepDataDir;
    } else {
        dataDir_ = options_.dataDir;
    }
    // The caller's extra settings come first; fields assigned below, such as fps and dataDir,
    // override them.
    ph::EngineConfig config = options_.extra;
    // The deployment file has to be on disk before init() is given the configuration that names
    // it.
    if (!options_.deployment.is_null()) {
        config.configFile = (fs::path(dataDir_) / "deployment.json").string();
        std::ofstream(config.configFile) << options_.deployment.dump();
    }
    config.headless = !options_.window;
    config.render = options_.render;
    config.fps = options_.fps;
    config.dataDir = dataDir_;
    config.logInMemory = true;
    config.echoDebug = false;
    config.noOpen = true;
    config.assetsDir = options_.realAssets ? ph::sourceTreeDir() + "/assets" : std::string();
    // Without the real assets there is no scene to start in; the test adds its own through
    // loadScene().
    if (!options_.realAssets) config.startScene.clear();
    engine_ = std::make_unique<ph::Engine>();
    ph::addEngineServices(*engine_, config);
    std::string error;
    const bool ok = engine_->init(config, error);
    EXPECT_TRUE(ok) << error;
    // Clears input that an earlier game in this process may have left behind, such as a pointer
    // still held down.
    ph::Input::get().reset();
    for (const auto& [key, value] : options_.settings) engine_->settings().setInt(key, value);
}

TestGame::~TestGame() {
    // The engine goes before its data folder, so nothing it does while shutting down finds the
    // folder gone.
    engine_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

bool TestGame::loadScene(const ph::Value& scene, const std::string& name) {
    // Errors are compared with the count before the load, so earlier ones are not blamed on this
    // scene.
    const size_t before = errorCount();
    engine_->content().addScene(name, scene);
    const bool ok = engine_->scenes().loadNow(name);
    EXPECT_TRUE(ok) << "scene " << name << " did not load";
    EXPECT_EQ(errorCount(), before) << "content errors while loading " << name;
    return ok;
}

bool TestGame::loadScene(const std::string& name) {
    const bool ok = engine_->scenes().loadNow(name);
    EXPECT_TRUE(ok) << "scene " << name << " did not load";
    return ok;
}

void TestGame::addTemplate(const std::string& name, const ph::Value& templ) { engine_->content().addTemplate(name, templ); }

void TestGame::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->runFrame(frameTime());
}

void TestGame::advance(float seconds) {
    // Rounds to the nearest frame: at 30 fps, 0.5 seconds is 15 frames, while 0.01 seconds is
    // none.
    const int frames = static_cast<int>(std::lround(seconds * options_.fps));
    step(frames);
}

void TestGame::press(glm::vec2 pos) { ph::Input::get().pointerDown(pos); }
void TestGame::move(glm::vec2 pos) { ph::Input::get().pointerMove(pos); }
void TestGame::release() { ph::Input::get().pointerUp(); }
void TestGame::back() { ph::Input::get().backKey(); }

void TestGame::tap(glm::vec2 pos) {
    press(pos);
    // The frame between press and release lets the game see the pointer down; the one after lets
    // it react to the release.
    step();
    release();
    step();
}

glm::vec2 TestGame::pointOf(const std::string& pathOrName) {
    ph::GameObject* obj = find(pathOrName);
    EXPECT_NE(obj, nullptr) << "no object " << pathOrName;
    if (!obj) return {};
    // The first enabled component that offers a screen point decides; later ones are not asked.
    for (auto& c : obj->components())
        if (c->enabled())
            if (auto p = c->screenPoint()) return *p;
    ADD_FAILURE() << pathOrName << " offers no point on screen";
    return {};
}

void TestGame::tap(const std::string& pathOrName) { tap(pointOf(pathOrName)); }

void TestGame::drag(glm::vec2 from, glm::vec2 to, int frames) {
    press(from);
    step();
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames the pointer moves to 1/4, 1/2, 3/4 and then the full distance, so the
        // release happens at the target.
        move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        step();
    }
    release();
    step();
}

void TestGame::dragPath(const std::vector<glm::vec2>& path, int framesPerLeg) {
    // An empty path does nothing. A single point skips the legs and acts as a tap, while three
    // points with 5 frames per leg give 10 moves under one press.
    if (path.empty()) return;
    press(path.front());
    step();
    for (size_t leg = 1; leg < path.size(); ++leg) {
        const glm::vec2 from = path[leg - 1], to = path[leg];
        for (int i = 1; i <= framesPerLeg; ++i) {
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(framesPerLeg)));
            step();
        }
    }
    release();
    step();
}

ph::GameObject* TestGame::find(const std::string& pathOrName) {
    // A full path is tried first, so a plain name matters only when no path matches.
    if (auto* o = world().findByPath(pathOrName)) return o;
    return world().find(pathOrName);
}

std::vector<ph::Value> TestGame::events(const std::string& kind) const { return engine_->log().events(kind); }

int TestGame::countEvents(const std::string& kind, const std::map<std::string, std::string>& fields) const {
    int n = 0;
    for (const ph::Value& e : events(kind)) {
        bool all = true;
        // Every given field must match, and a missing one reads as empty text. With no fields
        // given, all events of the kind count.
        for (const auto& [field, value] : fields) all = all && e.value(field, std::string()) == value;
        n += all ? 1 : 0;
    }
    return n;
}

}  // namespace test
