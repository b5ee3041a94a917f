#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/MainLoop.h"
#include "app/MonkeyRun.h"
#include "game/GameComponents.h"
#include "platform/Platform.h"
#include "platform/audio/SoundCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/SourceTree.h"
#include "platform/input/InputService.h"

namespace app {
namespace {

// The running binary's own path: argv[0] may be a bare name found on PATH.
std::filesystem::path ownBinary(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(argv0) : self;
}

// Content is looked for beside the binary, then where an install puts it (PREFIX/bin/pethouse
// reads PREFIX/share/pethouse/assets), then in the source tree a build folder came from.
std::string defaultAssetsDir(const char* argv0) {
    if (const char* env = std::getenv("PETHOUSE_ASSETS"); env && *env) return env;
    std::error_code ec;
    const auto binDir = ownBinary(argv0).parent_path();
    for (const auto& candidate : {binDir / "assets", binDir.parent_path() / "share" / "pethouse" / "assets"})
        if (std::filesystem::exists(candidate / "build.json", ec)) return candidate.string();
    return ph::sourceTreeDir() + "/assets";
}

// A window needs a display. With none (no X server, no Wayland, no console display) SDL falls back
// to a driver that draws nowhere, and the game would run unseen: say so and stop instead.
bool checkDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return true;  // the renderer reports what went wrong
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver != "offscreen" && driver != "dummy") return true;
    std::fprintf(stderr, "pethouse: no display to show the game on (SDL found none and would draw nowhere); "
                         "--headless runs without one\n");
    return false;
}

void registerComponents() {
    ph::registerEngineComponents(ph::ComponentRegistry::global());
    game::registerGameComponents(ph::ComponentRegistry::global());
}

}  // namespace

int run(int argc, char** argv) {
    std::string error;
    auto options = parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "pethouse: %s\n", error.c_str());
        return 2;
    }
    auto owned = std::make_unique<Options>(std::move(*options));
    Options& o = *owned;
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (o.engine.assetsDir.empty()) o.engine.assetsDir = defaultAssetsDir(argv[0]);
    if (o.engine.cacheDir.empty()) o.engine.cacheDir = ph::SoundCache::defaultDir();
    // Headless runs read no SDL events, so SDL's own handlers would turn Ctrl-C and a stop
    // (SIGTERM) from whoever started the run into a quit event nobody sees: the run went on.
    if (o.engine.headless) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    registerComponents();
    if (o.checkContent) return checkContent(o.engine);
    if (o.monkey) return runMonkey(o);

    if (!o.engine.headless && o.engine.render && !std::getenv("SDL_VIDEODRIVER") && !checkDisplay()) return 2;
    // On the heap: the browser's frames run it after this function has returned.
    auto owner = std::make_unique<ph::Engine>();
    ph::Engine& engine = *owner;
    ph::addEngineServices(engine, o.engine);
    if (!engine.init(o.engine, error)) {
        std::fprintf(stderr, "pethouse: %s\n", error.c_str());
        return 2;
    }
    if (!o.engine.scriptFile.empty()) {
        auto script = ph::InputScript::load(o.engine.scriptFile, error);
        if (!script) {
            std::fprintf(stderr, "pethouse: %s\n", error.c_str());
            return 2;
        }
        engine.service<ph::InputService>()->setScript(std::move(*script));
    }
    return runMainLoop(std::move(owner), std::move(owned));
}

}  // namespace app
