#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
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

// A run's input script has played its last action.
bool scriptFinished(ph::Engine& engine) {
    const ph::InputService* input = engine.service<ph::InputService>();
    return input && input->script() && input->script()->finished();
}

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

// The run's pacing figures: frame times after the first (the start-up's), in the log and on stderr.
void reportFrameTimes(ph::Engine& engine) {
    const ph::FrameTimer& t = engine.frameTimer();
    if (t.frames() < 2) return;
    ph::Value summary = t.summaryEvent();
    if (engine.config().echoDebug)
        std::fprintf(stderr, "[frames] %llu frames: median %.2f ms, 99th percentile %.2f ms, longest %.2f ms (frame %llu)\n",
                     static_cast<unsigned long long>(t.frames()), t.percentileMs(0.5), t.percentileMs(0.99), t.worstMs(),
                     static_cast<unsigned long long>(t.worstFrame()));
    engine.log().write(std::move(summary));
}

int runLoop(ph::Engine& engine, const Options& o) {
    const bool headless = o.engine.headless;
    const float fixedDt = 1.0f / o.engine.fps;
    Uint64 last = headless ? 0 : SDL_GetPerformanceCounter();
    uint64_t scenesSeen = engine.scenes().activations();
    bool sceneJustChanged = true;
    for (long long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        float dt = fixedDt;
        if (!headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<float>(double(now - last) / double(SDL_GetPerformanceFrequency()));
            last = now;
            // The frame after a scene change would count the time its loading and first drawing
            // took (sprites rasterised, meshes uploaded): a scene's opening transition and first
            // steps would jump by up to a third of a second. It counts one ordinary frame instead.
            if (sceneJustChanged) dt = fixedDt;
        }
        engine.runFrame(dt);
        // The first scene came before the loop: its first drawing was this first frame.
        sceneJustChanged = frame == 0 || engine.scenes().activations() != scenesSeen;
        scenesSeen = engine.scenes().activations();
        if (!engine.fatalError().empty()) {
            std::fprintf(stderr, "%s\n", engine.fatalError().c_str());
            return 2;
        }
        if (engine.quitRequested()) break;
        // Real-time runs (a window) cannot know in advance how many frames a script's times take.
        if (o.untilScriptEnds && scriptFinished(engine)) break;
        if (!headless) {
            // Pace to about 60 frames a second when the display does not (no vsync in software GL).
            const double spent = double(SDL_GetPerformanceCounter() - last) / double(SDL_GetPerformanceFrequency());
            if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
    }
    return 0;
}

}  // namespace

int run(int argc, char** argv) {
    std::string error;
    auto options = parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "pethouse: %s\n", error.c_str());
        return 2;
    }
    Options& o = *options;
    if (o.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (o.engine.assetsDir.empty()) o.engine.assetsDir = defaultAssetsDir(argv[0]);
    if (o.engine.cacheDir.empty()) o.engine.cacheDir = ph::SoundCache::defaultDir();
    registerComponents();
    if (o.checkContent) return checkContent(o.engine);
    if (o.monkey) return runMonkey(o);

    if (!o.engine.headless && o.engine.render && !std::getenv("SDL_VIDEODRIVER") && !checkDisplay()) return 2;
    ph::Engine engine;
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
    const int code = runLoop(engine, o);
    reportFrameTimes(engine);
    return code;
}

}  // namespace app
