// The browser's main loop: the page calls a frame once an animation frame (the display's pace);
// the engine stays on the heap until the run is over, then the loop stops. Every two seconds the
// page's console gets the frame time: how long the game's frame took and how many frames a second
// the page drew.
#include "app/MainLoop.h"

#include <emscripten.h>

#include <cstdio>

#include "app/FrameLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/SceneManager.h"

namespace app {
namespace {

struct WebRun {
    std::unique_ptr<ph::Engine> engine;
    std::unique_ptr<Options> options;
    std::unique_ptr<FrameLoop> loop;
    double windowStart = 0.0;  // ms
    double busy = 0.0;         // ms spent in frames since windowStart
    int frames = 0;
};

constexpr double kReportEveryMs = 2000.0;

void reportFrameTime(WebRun& run, double now) {
    const double ms = run.busy / run.frames;
    const double fps = run.frames * 1000.0 / (now - run.windowStart);
    const std::string& scene = run.engine->scenes().activeSceneName();
    run.engine->log().write({{"event", "frame-time"}, {"scene", scene}, {"ms", ms}, {"fps", fps}});
    std::printf("pethouse: frame time %.2f ms, %.1f frames a second (%s)\n", ms, fps, scene.c_str());
    run.windowStart = now;
    run.busy = 0.0;
    run.frames = 0;
}

void frame(void* data) {
    auto* run = static_cast<WebRun*>(data);
    const double started = emscripten_get_now();
    const auto code = run->loop->step();
    const double now = emscripten_get_now();
    run->busy += now - started;
    ++run->frames;
    if (code) {
        emscripten_cancel_main_loop();
        std::printf("pethouse: the run ended (exit code %d)\n", *code);
        run->loop.reset();
        run->engine.reset();
        delete run;
        return;
    }
    if (now - run->windowStart >= kReportEveryMs) reportFrameTime(*run, now);
}

}  // namespace

int runMainLoop(std::unique_ptr<ph::Engine> engine, std::unique_ptr<Options> options) {
    auto* run = new WebRun{std::move(engine), std::move(options), nullptr, emscripten_get_now(), 0.0, 0};
    run->loop = std::make_unique<FrameLoop>(*run->engine, *run->options);
    // 0: the browser's animation frames; true: never returns, the page runs the frames from now on.
    emscripten_set_main_loop_arg(frame, run, 0, true);
    return 0;
}

}  // namespace app
