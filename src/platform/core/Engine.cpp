/*
 * Runs the program's life: init() brings up log, settings, content, random numbers, services and
 * the first scene, runFrame() carries out one frame, and shutdown() takes things down again.
 * Services are started in list order and shut down in reverse, and within a frame each stage is a
 * separate pass over them. Behaviour hooks for fixed steps, updates and the GUI share one walk,
 * walkHook(), which tolerates lists that change under it. One engine exists at a time, reached
 * through a global pointer that the constructor sets and the destructor clears.
 */
#include "platform/core/Engine.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Assert.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Json.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace ph {

namespace {
Engine* gEngine = nullptr;

// Set while the program's static objects are made, just before main: start-up is timed from here.
const auto kProcessStart = std::chrono::steady_clock::now();

double msSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

// Keeps one decimal: 12.34 becomes 123.4, rounds to 123 and returns as 12.3.
double roundMs(double ms) { return std::round(ms * 10.0) / 10.0; }

// A variable that is set but empty counts as unset. The last resort is a folder relative to the
// working directory.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/pethouse";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pethouse";
    return ".pethouse";
}

bool readJsonFile(const std::string& path, Value& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // The last argument turns parse exceptions off; malformed text gives a discarded value
    // instead, caught below together with valid JSON that is no object. `out` is overwritten even
    // when the read fails.
    out = Value::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error = path + ": not a JSON object";
        return false;
    }
    return true;
}
}  // namespace

Engine::Engine() {
    PH_ASSERT(gEngine == nullptr, "only one engine may exist at a time");
    gEngine = this;
    Time::reset();
}

Engine::~Engine() {
    shutdown();
    // shutdown() returns early if init() never got as far as setting initialised_, so the slots
    // are cleared here as well. gEngine goes last, which keeps get() usable during the teardown.
    slots_.clear();
    gEngine = nullptr;
}

Engine& Engine::get() {
    PH_ASSERT(gEngine != nullptr, "no engine is running");
    return *gEngine;
}

bool Engine::exists() noexcept { return gEngine != nullptr; }

// The order matters: the log is ready before the settings, whose hook and problem reports write to
// it, and the deployment values and random seed are in place before the services and the first
// scene. On failure it returns at once with the reason in `error`.
bool Engine::init(const EngineConfig& config, std::string& error) {
    config_ = config;
    frameTimer_.setSlowFrameSeconds(config_.slowFrameMs / 1000.0);
    Time::reset();
    log_.setEcho(config_.echoDebug);
    log_.keepInMemory(config_.logInMemory);
    if (!config_.logFile.empty() && !log_.openFile(config_.logFile)) {
        error = "cannot write the log file " + config_.logFile;
        return false;
    }
    settings_.setWriteHook([this](const std::string& key, int32_t value) {
        log_.write({{"event", "setting"}, {"key", key}, {"value", value}});
    });
    if (config_.settingsInMemory) {
        settings_.openInMemory();
    } else {
        const std::string dir = config_.dataDir.empty() ? defaultDataDir() : config_.dataDir;
        settings_.open(dir, [this](const std::string& problem) {
            std::fprintf(stderr, "[settings] %s\n", problem.c_str());
            log_.write({{"event", "warning"}, {"text", problem}});
        });
    }
    if (config_.assetsDir.empty()) {
        content_.initEmpty();
    } else if (!content_.init(config_.assetsDir, error)) {
        return false;
    }
    // Deployment values: assets/config.json unless --config names another file.
    const std::string configPath =
        !config_.configFile.empty() ? config_.configFile
                                    : (config_.assetsDir.empty() ? std::string() : config_.assetsDir + "/config.json");
    // A missing default file is skipped without complaint. A file named in the configuration is
    // read even if it does not exist, so that readJsonFile reports it.
    if (!configPath.empty() && (std::filesystem::exists(configPath) || !config_.configFile.empty())) {
        if (!readJsonFile(configPath, config_.deployment, error)) return false;
    }
    // Without a chosen seed the same constant is used each time, so runs start from the same
    // random state.
    Random::seed(config_.seedSet ? config_.seed : 0x5eedULL);
    // Kept as a member because the report is finished only after the first frame, in
    // endFrameTiming().
    startup_ = std::make_unique<Value>(Value{{"event", "startup"}, {"initMs", Value::object()}});
    Value& startup = *startup_;
    startup["beforeInitMs"] = roundMs(msSinceProcessStart());
    for (auto& s : services_) {
        const double t0 = frameTimer_.now();
        if (!s->init(*this)) {
            error = std::string("the ") + s->name() + " service could not start";
            return false;
        }
        startup["initMs"][s->name()] = roundMs((frameTimer_.now() - t0) * 1000.0);
    }
    const double sceneStart = frameTimer_.now();
    // Set before any object is made, so shutdown() does its full work even if the start scene
    // turns out to be missing below.
    initialised_ = true;
    makeBootObjects();
    if (!content_.sceneNames().empty()) {
        // With no start scene configured, the first in the build list is loaded. An empty list is
        // no error: the engine then runs with the boot objects alone.
        const std::string first = config_.startScene.empty() ? content_.sceneNames().front() : config_.startScene;
        if (content_.sceneIndex(first) < 0) {
            error = "scene \"" + first + "\" is not in the build list";
            return false;
        }
        scenes_.loadScene(first);
    }
    startup["sceneMs"] = roundMs((frameTimer_.now() - sceneStart) * 1000.0);
    return true;
}

void Engine::makeBootObjects() {
    // A name that yields no object is skipped, and start-up goes on.
    for (auto& name : content_.bootObjects())
        if (GameObject* obj = scenes_.instantiate(name)) world_.keepAcrossLoads(*obj);
}

void Engine::endFrameTiming() {
    frameTimer_.end();
    // startup_ is reset after writing, so the report goes out once.
    if (frameTimer_.frames() == 1 && startup_) {
        Value& startup = *startup_;
        startup["firstFrameMs"] = roundMs(frameTimer_.frameSeconds() * 1000.0);
        for (int p = 0; p < FrameTimer::kPhaseCount; ++p) {
            const auto phase = static_cast<FrameTimer::Phase>(p);
            startup["firstFramePhasesMs"][FrameTimer::phaseName(phase)] = roundMs(frameTimer_.phaseSeconds(phase) * 1000.0);
        }
        startup["ms"] = roundMs(msSinceProcessStart());
        // The wall clock, for a launcher that noted when it started the program.
        startup["epoch"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        // Has to come before the write below, which moves the report's contents away.
        if (config_.echoDebug) std::fprintf(stderr, "[startup] first frame drawn %.0f ms after the start\n", startup["ms"].get<double>());
        log_.write(std::move(startup));
        startup_.reset();
    }
    Value slow = frameTimer_.slowFrameEvent(scenes_.activeSceneName());
    if (slow.is_null()) return;
    std::fprintf(stderr, "[slow frame] %s\n", FrameTimer::describe(slow).c_str());
    log_.write(std::move(slow));
}

void Engine::shutdown() {
    if (!initialised_) return;
    // Cleared first, so a second call, or one made from the teardown itself, does nothing.
    initialised_ = false;
    // Objects, scheduled calls and routines go while the services are still up; the services
    // follow, last started first.
    world_.clear();
    scheduler_.clear();
    routines_.clear();
    for (auto it = services_.rbegin(); it != services_.rend(); ++it) (*it)->shutdown();
    slots_.clear();
}

void Engine::reportCallbackError(Component& c, const char* callback, const char* what) {
    const std::string type = c.typeName().empty() ? std::string("component") : c.typeName();
    const std::string path = c.gameObject().path();
    log_.error(type + " on " + path + " failed in " + callback + ": " + what,
               {{"kind", "callback"}, {"behaviour", type}, {"object", path}, {"callback", callback}, {"what", what}});
}

// Only raises a flag and logs the first request. runFrame() does not look at it, so a frame under
// way runs to its end.
void Engine::requestQuit() {
    if (!quit_) log_.write({{"event", "quit"}});
    quit_ = true;
}

void Engine::sendApplicationPause(bool paused) {
    auto& list = world_.updateList();
    const size_t n = list.size();
    // The count is fixed before the walk, so behaviours added by a callback are not told. Unlike
    // walkHook(), this does not ask for started_: a behaviour whose start() is still pending gets
    // the call too.
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->isActiveAndEnabled()) continue;
        callGuarded(*b, "onApplicationPause", [&] { b->onApplicationPause(paused); });
    }
}

void Engine::onSceneLoading(const Value& sceneFile) {
    // Time left over from the old scene must not trigger a fixed step in the new one.
    fixedAccumulator_ = 0.0;
    for (auto& s : services_) s->onSceneLoading(sceneFile);
}

void Engine::runFixedSteps() {
    constexpr double kStep = Time::kFixedDeltaTime;
    fixedAccumulator_ += Time::deltaTime();
    // Time that does not fill a step is carried over: with a step of 0.02 s, a frame of 0.05 s
    // runs two steps and leaves 0.01 s. The small tolerance lets a step run when rounding leaves
    // the sum a hair short of it.
    while (fixedAccumulator_ >= kStep - 1e-9) {
        fixedAccumulator_ -= kStep;
        // The flag spans both the behaviours' fixedUpdate and the services' step, and fixedTime_
        // has already advanced when they run.
        Time::inFixedStep_ = true;
        Time::fixedTime_ += kStep;
        walkHook(World::kFixedUpdate, Behaviour::kSkipFixedUpdate, "fixedUpdate", &Behaviour::fixedUpdate);
        for (auto& s : services_) s->fixedStep(Time::kFixedDeltaTime);
        Time::inFixedStep_ = false;
    }
}

void Engine::runUpdates() {
    // Starts come first because walkHook() passes over behaviours that have not started; a new one
    // thus gets start() and update() in the same frame.
    world_.runPendingStarts();
    walkHook(World::kUpdate, Behaviour::kSkipUpdate, "update", &Behaviour::update);
}

// Entries are reached by index and may turn null during the walk. The list must not shrink
// meanwhile, since the count is taken once.
void Engine::walkHook(int hook, uint8_t skipBit, const char* name, void (Behaviour::*fn)()) {
    auto& list = world_.hookList(static_cast<World::Hook>(hook));
    const size_t n = list.size();  // behaviours added during the walk join next frame
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // enableSent_: onEnable was sent and not yet undone, i.e. active and enabled.
        if (!b || !b->started_ || !b->enableSent_) continue;
        callGuarded(*b, name, [&] { (b->*fn)(); });
        // The entry is read again because the callback may have removed its own behaviour. One
        // whose skip bit is set is dropped from this hook's list, which saves the call in later
        // frames.
        if ((b = list[i]) && (b->skip_ & skipBit)) world_.dropFromHook(*b, static_cast<World::Hook>(hook));
    }
}

void Engine::runGui() {
    walkHook(World::kGui, Behaviour::kSkipGui, "onGUI", &Behaviour::onGUI);
}

// The frame order. Every frame runs these steps in this order; keep changes here and say why.
void Engine::runFrame(float unscaledDt) {
    frameTimer_.begin();
    // Comes before the stages below, which read the frame's time and delta from Time.
    Time::beginFrame(unscaledDt);
    // 1. A finished scene load replaces the scene.
    scenes_.applyPending();
    frameTimer_.mark(FrameTimer::Load);
    // 2. Input: device events, then (the input service, last) the input script and the pointer
    // state for this frame.
    for (auto& s : services_) s->pollEvents();
    frameTimer_.mark(FrameTimer::Input);
    // 3. Fixed steps of scaled time: fixedUpdate, physics and its callbacks.
    runFixedSteps();
    // 4. Pointer dispatch: widgets first, then the colliders under the pointer.
    for (auto& s : services_) s->dispatchPointer();
    // 5. start() of new behaviours, then update().
    runUpdates();
    // 6. Scheduled calls that are due, then routines whose wait is over.
    scheduler_.runDue(Time::time());
    routines_.resumeDue(Time::frameCount(), Time::time());
    // 7. Tweens, animation sampling, audio mixing.
    frameTimer_.mark(FrameTimer::Update);
    for (auto& s : services_) s->lateFrame();
    frameTimer_.mark(FrameTimer::Animate);
    // 8. Drawing, the GUI pass, overlays.
    if (config_.render)
        for (auto& s : services_) s->render();
    // The GUI passes and present() run even with rendering off. Separate loops let every service
    // finish one stage before the next begins.
    for (auto& s : services_) s->beginGui();
    runGui();
    for (auto& s : services_) s->endGui();
    for (auto& s : services_) s->present();
    frameTimer_.mark(FrameTimer::Draw);
    shownActivations_ = scenes_.activations();
    // 9. What was destroyed during the frame goes now.
    world_.flushDestroyed(Time::time());
    // Update is marked a second time, so clearing away destroyed objects is not left under Draw.
    frameTimer_.mark(FrameTimer::Update);
    // Last, so the clean-up above counts towards the frame's time.
    endFrameTiming();
}

}  // namespace ph
