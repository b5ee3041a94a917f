#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MonkeyEvent.h"
#include "app/MonkeyRandom.h"
#include "app/MonkeyTargets.h"

namespace ph {
class Engine;
}

namespace app {

class HangWatchdog;

/// The monkey: plays a seeded pseudo-random stream of input on the game, headless, one event
/// every few frames (taps and drags anywhere and on what takes presses, long holds, double taps,
/// the back key, interruptions, jumps to any scene of the build), and stops at the first error
/// caught in a callback, fatal run error or error escaping a frame. The same seed and content
/// give the same events. When the game quits (the back key on its menu) it is started again, as
/// a child would. Crashes, aborts and hangs are the crash reporter's and the watchdog's.
class Monkey {
public:
    /// Starts the game: a fresh engine with the run's settings (its event log kept in memory, which
    /// the monkey reads and clears after every frame), or nullptr with `error` set.
    using Launcher = std::function<std::unique_ptr<ph::Engine>(std::string& error)>;

    struct Options {
        uint64_t seed = 0;
        long long events = 20000;
        HangWatchdog* watchdog = nullptr;  ///< times every frame when set
        long long progressEvery = 0;       ///< a progress line on stderr every this many events (0: none)
    };

    /// What a run did.
    struct Result {
        bool passed = false;
        std::string failure;      ///< why the run stopped, when it did not pass
        long long eventsRun = 0;  ///< events played to their end
        long long frames = 0;
        double gameSeconds = 0.0;
        double realSeconds = 0.0;
        std::vector<std::string> buildScenes;      ///< the build's scene list
        std::map<std::string, int> sceneEntries;   ///< how often each scene was loaded
        /// How often the game itself moved on from each scene (a button, the back key), not a jump.
        std::map<std::string, int> leftByPlay;
        std::map<std::string, int> kindCounts;     ///< events played, by kind
        long long targetedEvents = 0;              ///< events aimed at something that takes presses
        double slowestFrameMs = 0.0;
        long long slowestFrameEvent = 0;
        std::string slowestFrameScene;
        std::string slowestFramePhases;  ///< where the slowest frame's time went, "load 18.2 ms, draw 3.1 ms, ..."
        int framesOver700ms = 0;
        int relaunches = 0;
        uint64_t digest = 0;  ///< of every event's description: equal for equal runs
    };

    Monkey(Options options, Launcher launch);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Plays the run; the engine is gone when it returns.
    Result run();
    /// The lines printed for a run that passed.
    static void printSummary(const Result& r, uint64_t seed, std::FILE* out);

private:
    bool start();
    bool relaunch();
    bool stop();
    bool fail(const std::string& reason);
    MonkeyEvent next();
    void aim(MonkeyEvent& e);
    [[nodiscard]] glm::vec2 anywhere();
    [[nodiscard]] glm::vec2 dragEnd(glm::vec2 from);
    [[nodiscard]] std::string nextScene();
    bool play(const MonkeyEvent& e);
    bool frames(int n);
    bool frame();
    void noteScene();
    [[nodiscard]] std::string phasesOfLastFrame() const;
    [[nodiscard]] bool checkErrors();

    Options options_;
    Launcher launch_;
    std::unique_ptr<ph::Engine> engine_;
    MonkeyRandom random_;
    MonkeyTargets targets_;
    Result result_;
    float frameTime_ = 1.0f / 60.0f;
    long long eventNumber_ = 0;
    std::string scene_;
    bool jumping_ = false;  // the event being played is a scene jump
    std::vector<std::string> sceneDeck_;
    size_t errorsSeen_ = 0;
};

}  // namespace app
