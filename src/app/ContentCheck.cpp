#include "app/ContentCheck.h"

#include <cstdio>

#include "platform/Platform.h"
#include "platform/core/ContentLoader.h"
#include "platform/core/Engine.h"

namespace app {

int checkContent(const ph::EngineConfig& base) {
    ph::EngineConfig config = base;
    config.headless = true;
    config.render = false;
    config.settingsInMemory = true;
    config.echoDebug = false;
    ph::Engine engine;
    ph::addEngineServices(engine, config);
    std::string error;
    // Content errors are what we report; the services are up so that named assets can be checked.
    config.startScene.clear();
    if (!engine.init(config, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<std::string> errors;
    for (auto& scene : engine.content().sceneNames()) {
        ph::ContentLoader loader(engine.content());
        loader.buildScene(scene);
        errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
    }
    for (auto& templ : engine.content().templateNames()) {
        ph::ContentLoader loader(engine.content());
        loader.buildTemplate(templ);
        errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
    }
    for (auto& e : errors) std::fprintf(stdout, "%s\n", e.c_str());
    // The folder is named: an installed game and a build folder read their content from different places.
    std::fprintf(stdout, "%zu scenes, %zu templates, %zu errors in %s\n", engine.content().sceneNames().size(),
                 engine.content().templateNames().size(), errors.size(), config.assetsDir.c_str());
    return errors.empty() ? 0 : 2;
}

}  // namespace app
