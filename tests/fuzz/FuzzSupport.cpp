/*
 * Keeps one headless engine for the whole process and drives it between inputs. The first call to
 * engine() registers the component types, adds the services and then initialises, aborting if that
 * fails. runFrames and resetWorld both go through engine(), so either may come first. What one
 * input leaves in the world, scheduler or routines stays there until resetWorld clears it.
 */
#include "FuzzSupport.h"

#include "FuzzComponents.h"
#include "game/GameComponents.h"
#include "platform/Platform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace fuzz {

bool verbose() {
    static const bool on = std::getenv("PH_FUZZ_VERBOSE") != nullptr;
    return on;
}

void registerComponents() {
    // The static's initialiser runs once, so a target may call this for every input without adding
    // a type twice.
    static const bool done = [] {
        auto& registry = ph::ComponentRegistry::global();
        ph::registerEngineComponents(registry);
        game::registerGameComponents(registry);
        registry.add<FuzzProbe>("FuzzProbe");
        registry.add<FieldZoo>("FieldZoo");
        return true;
    }();
    (void)done;
}

ph::EngineConfig quietConfig() {
    ph::EngineConfig config;
    config.headless = true;
    config.render = false;
    config.settingsInMemory = true;
    config.echoDebug = false;
    config.noOpen = true;
    config.seedSet = true;
    config.seed = 1;
    return config;
}

ph::Engine& engine() {
    // Never destroyed: it lives as long as the fuzzing process, and stays reachable for LeakSanitizer.
    static ph::Engine* shared = [] {
        registerComponents();
        auto* e = new ph::Engine();
        const ph::EngineConfig config = quietConfig();
        ph::addEngineServices(*e, config);
        std::string error;
        FUZZ_CHECK(e->init(config, error), "the headless engine does not start: " + error);
        return e;
    }();
    return *shared;
}

void runFrames(int frames) {
    ph::Engine& e = engine();
    // The step comes from the configured rate, not the clock: 60 fps would give about 0.0167 s.
    const float dt = 1.0f / e.config().fps;
    for (int i = 0; i < frames; ++i) e.runFrame(dt);
}

void resetWorld() {
    ph::Engine& e = engine();
    e.world().clear();
    e.scheduler().clear();
    e.routines().clear();
    ph::Input::get().reset();
}

}  // namespace fuzz
