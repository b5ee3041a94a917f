#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"

namespace test {

/// A headless game for tests: a temporary data folder, a fixed frame time, injected input and the
/// event log in memory. Scenes come from the real assets or are written in the test.
class TestGame {
public:
    struct Options {
        bool realAssets = false;  ///< load the game's assets folder (scene tests)
        bool render = false;      ///< draw frames (screenshots, pixel checks)
        bool window = false;      ///< draw into a real window (needs a display: Xvfb), not headless
        float fps = 60.0f;
        std::string dataDir;      ///< reuse a folder (restart tests); empty: a fresh temporary one
        bool keepDataDir = false;
        ph::EngineConfig extra;   ///< other settings (mic file, config ...); assets/data/log are set here
        /// Deployment values (ad readiness ...) written to a config file of this run that replaces
        /// the assets' one; null keeps extra.configFile.
        ph::Value deployment;
        /// Stored settings written before the first frame (so the start scene's set-up sees them).
        std::map<std::string, int32_t> settings;
    };

    TestGame();
    explicit TestGame(Options options);
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    ph::Engine& engine() { return *engine_; }
    ph::World& world() { return engine_->world(); }
    [[nodiscard]] const std::string& dataDir() const { return dataDir_; }
    [[nodiscard]] float frameTime() const { return 1.0f / options_.fps; }

    /// A scene written in the test, loaded now (no frame runs). Fails the test on content errors.
    bool loadScene(const ph::Value& scene, const std::string& name = "Test");
    /// A scene of the build (real assets), loaded now.
    bool loadScene(const std::string& name);
    bool loadScene(const char* name) { return loadScene(std::string(name)); }
    void addTemplate(const std::string& name, const ph::Value& templ);

    /// Runs frames at the fixed frame time.
    void step(int frames = 1);
    /// Runs as many frames as cover `seconds` of unscaled time.
    void advance(float seconds);

    // Input, applied from the next frame. Positions are pixels from the bottom left.
    void press(glm::vec2 pos);
    void move(glm::vec2 pos);
    void release();
    /// Press, then release one frame later (runs two frames).
    void tap(glm::vec2 pos);
    /// Taps where an object is on screen (its widget's or collider's screen point).
    void tap(const std::string& pathOrName);
    /// Press at `from`, move to `to` over `frames` frames, release (runs frames + 2 frames).
    void drag(glm::vec2 from, glm::vec2 to, int frames = 10);
    /// Press at the first point, move through the others (`framesPerLeg` frames from one to the
    /// next), release at the last (runs (points - 1) * framesPerLeg + 2 frames).
    void dragPath(const std::vector<glm::vec2>& path, int framesPerLeg = 4);
    void back();
    /// The screen point an object offers to taps; fails the test when it offers none.
    glm::vec2 pointOf(const std::string& pathOrName);

    /// The object at a path from the top-level objects, else the first active one of that name.
    ph::GameObject* find(const std::string& pathOrName);
    template <class T>
    T* component(const std::string& pathOrName) {
        ph::GameObject* o = find(pathOrName);
        return o ? o->getComponent<T>() : nullptr;
    }

    /// Events of one kind from the in-memory log.
    [[nodiscard]] std::vector<ph::Value> events(const std::string& kind) const;
    /// How many events of one kind carry all these field values, e.g. ("sound", {{"clip", "punch"}}).
    [[nodiscard]] int countEvents(const std::string& kind,
                                  const std::map<std::string, std::string>& fields = {}) const;
    /// Errors caught in callbacks or content so far.
    [[nodiscard]] size_t errorCount() const { return engine_->log().errorCount(); }

private:
    Options options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<ph::Engine> engine_;
};

}  // namespace test
