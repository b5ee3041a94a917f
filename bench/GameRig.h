#pragma once
#include <string>

#include "game/GameComponents.h"
#include "platform/Platform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SourceTree.h"

namespace bench {

/// The game on its real assets, headless, started in one scene with the settings in memory, as
/// the benchmarks that measure whole frames of a scene need it.
struct GameRig {
    ph::Engine engine;
    bool ok = false;
    GameRig(const std::string& scene, bool render) {
        static bool registered = false;
        if (!registered) {
            ph::registerEngineComponents(ph::ComponentRegistry::global());
            game::registerGameComponents(ph::ComponentRegistry::global());
            registered = true;
        }
        ph::EngineConfig c;
        c.headless = true;
        c.render = render;
        c.settingsInMemory = true;
        c.echoDebug = false;
        c.assetsDir = ph::sourceTreeDir() + "/assets";
        c.startScene = scene;
        ph::addEngineServices(engine, c);
        std::string error;
        ok = engine.init(c, error);
    }
};

}  // namespace bench
