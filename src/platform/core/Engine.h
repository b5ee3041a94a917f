#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Content.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/EventLog.h"
#include "platform/core/FrameTimer.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Service.h"
#include "platform/core/ServiceSlots.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"

namespace ph {

class Behaviour;
class Component;

/// The engine: owns the world, the schedulers, the scenes, the settings, the event log and the
/// services (input among them), and runs the frame loop. One engine exists at a time (Engine::get()).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; asserts that one exists.
    static Engine& get();
    [[nodiscard]] static bool exists() noexcept;

    /// Adds a service before init(); services take part in the frame in the order added. It is
    /// found as its own type and as each interface in `As` (e.g. addService<AdService>(ads));
    /// a second service of the same type (or interface) asserts.
    template <class... As, class S>
    S& addService(std::unique_ptr<S> s) {
        static_assert(std::is_base_of_v<Service, S>, "a service derives from ph::Service");
        static_assert((std::is_base_of_v<As, S> && ...), "a service is registered only as an interface it implements");
        S& service = *s;
        slots_.claim<S>(service, service.name());
        (slots_.claim<As>(service, service.name()), ...);
        services_.push_back(std::move(s));
        return service;
    }
    /// Opens settings, log and content, initialises the services and makes the boot objects.
    /// False with `error` set when the run cannot start.
    bool init(const EngineConfig& config, std::string& error);
    void shutdown();

    /// Runs one frame of `unscaledDt` seconds through every step of the frame order.
    void runFrame(float unscaledDt);

    World& world() noexcept { return world_; }
    Scheduler& scheduler() noexcept { return scheduler_; }
    RoutineScheduler& routines() noexcept { return routines_; }
    SceneManager& scenes() noexcept { return scenes_; }
    Content& content() noexcept { return content_; }
    Settings& settings() noexcept { return settings_; }
    EventLog& log() noexcept { return log_; }
    /// Wall-clock times of the frames and their phases (slow frames are logged from it).
    FrameTimer& frameTimer() noexcept { return frameTimer_; }
    [[nodiscard]] const EngineConfig& config() const noexcept { return config_; }

    /// The service registered as S (its type, or an interface it was added as), or nullptr; from
    /// addService until the engine shuts down.
    template <class S>
    [[nodiscard]] S* service() const noexcept {
        return slots_.find<S>();
    }

    /// Runs `fn`; an error escaping it is logged with the component, its object path and the
    /// callback name, and the frame goes on.
    template <class F>
    void callGuarded(Component& c, const char* callback, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reportCallbackError(c, callback, e.what());
        } catch (...) {
            reportCallbackError(c, callback, "unknown error");
        }
    }

    /// Screen size the behaviours read: the drawable size in pixels.
    /// True until the current scene's first frame has been drawn: input in it acts on a screen the
    /// child has not seen yet.
    [[nodiscard]] bool sceneNotYetShown() const noexcept { return scenes_.activations() != shownActivations_; }
    [[nodiscard]] glm::ivec2 screenSize() const noexcept { return screenSize_; }
    void setScreenSize(glm::ivec2 s) noexcept { screenSize_ = s; }

    /// The game asked to quit (back key on the menu); the app loop ends after this frame.
    void requestQuit();
    [[nodiscard]] bool quitRequested() const noexcept { return quit_; }
    /// Sends onApplicationPause to every live behaviour.
    void sendApplicationPause(bool paused);
    /// Called by the scene manager before a new scene's objects are adopted.
    void onSceneLoading(const Value& sceneFile);

    /// A script or run failure that ends the run with exit code 2 (empty when none).
    [[nodiscard]] const std::string& fatalError() const noexcept { return fatal_; }
    void setFatalError(const std::string& e) { if (fatal_.empty()) fatal_ = e; }

    /// Keeps an object through scene loads.
    void keepAcrossLoads(GameObject& obj) { world_.keepAcrossLoads(obj); }

    /// Asks for a screenshot of the frame being run, written when it is drawn (input scripts use
    /// it to capture a moment by time rather than by frame number).
    void requestScreenshot(std::string file) { screenshotRequests_.push_back(std::move(file)); }
    /// Hands the pending screenshot requests over (to the renderer) and forgets them.
    [[nodiscard]] std::vector<std::string> takeScreenshotRequests() { return std::exchange(screenshotRequests_, {}); }

private:
    void reportCallbackError(Component& c, const char* callback, const char* what);
    void runFixedSteps();
    void runUpdates();
    void runGui();
    void walkHook(int hook, uint8_t skipBit, const char* name, void (Behaviour::*fn)());
    void makeBootObjects();
    void endFrameTiming();

    EngineConfig config_;
    Content content_;
    World world_;
    Scheduler scheduler_;
    RoutineScheduler routines_;
    SceneManager scenes_{content_};
    Settings settings_;
    EventLog log_;
    uint64_t shownActivations_ = 0;  ///< the scene activations whose first frame has been drawn
    std::vector<std::unique_ptr<Service>> services_;
    ServiceSlots slots_;  ///< the services by type, for service<S>()
    std::vector<std::string> screenshotRequests_;
    glm::ivec2 screenSize_{540, 960};
    double fixedAccumulator_ = 0.0;
    bool quit_ = false;
    bool initialised_ = false;
    std::string fatal_;
    FrameTimer frameTimer_;
    std::unique_ptr<Value> startup_;  ///< ms of each start-up step, logged after the first frame
};

/// The running engine's service registered as S, or nullptr (also when no engine runs): the one
/// way game and engine code reach a service without an engine at hand.
template <class S>
[[nodiscard]] S* service() noexcept {
    return Engine::exists() ? Engine::get().service<S>() : nullptr;
}

}  // namespace ph
