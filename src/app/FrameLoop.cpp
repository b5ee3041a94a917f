#include "app/FrameLoop.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/FrameTimer.h"
#include "platform/core/Json.h"
#include "platform/input/InputService.h"

namespace app {
namespace {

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

// A run's input script has played its last action.
bool scriptFinished(ph::Engine& engine) {
    const ph::InputService* input = engine.service<ph::InputService>();
    return input && input->script() && input->script()->finished();
}

}  // namespace

FrameLoop::FrameLoop(ph::Engine& engine, const Options& options)
    : engine_(engine),
      options_(options),
      last_(options.engine.headless ? 0 : SDL_GetPerformanceCounter()),
      scenesSeen_(engine.scenes().activations()) {}

std::optional<int> FrameLoop::step() {
    const std::optional<int> code = runOneFrame();
    if (code) reportFrameTimes(engine_);
    return code;
}

std::optional<int> FrameLoop::runOneFrame() {
    if (options_.frames >= 0 && frame_ >= options_.frames) return 0;
    const bool headless = options_.engine.headless;
    const float fixedDt = 1.0f / options_.engine.fps;
    float dt = fixedDt;
    if (!headless) {
        const Uint64 now = SDL_GetPerformanceCounter();
        dt = static_cast<float>(double(now - last_) / double(SDL_GetPerformanceFrequency()));
        last_ = now;
        // The frame after a scene change would count the time its loading and first drawing
        // took (sprites rasterised, meshes uploaded): a scene's opening transition and first
        // steps would jump by up to a third of a second. It counts one ordinary frame instead.
        if (sceneJustChanged_) dt = fixedDt;
    }
    engine_.runFrame(dt);
    // The first scene came before the loop: its first drawing was this first frame.
    sceneJustChanged_ = frame_ == 0 || engine_.scenes().activations() != scenesSeen_;
    scenesSeen_ = engine_.scenes().activations();
    ++frame_;
    if (!engine_.fatalError().empty()) {
        std::fprintf(stderr, "%s\n", engine_.fatalError().c_str());
        return 2;
    }
    if (engine_.quitRequested()) return 0;
    // Real-time runs (a window) cannot know in advance how many frames a script's times take.
    if (options_.untilScriptEnds && scriptFinished(engine_)) return 0;
    return std::nullopt;
}

}  // namespace app
