#include "app/MainLoop.h"

#include "app/FrameLoop.h"
#include "platform/core/Engine.h"

namespace app {

int runMainLoop(std::unique_ptr<ph::Engine> engine, std::unique_ptr<Options> options) {
    FrameLoop loop(*engine, *options);
    for (;;) {
        const Uint64 started = SDL_GetPerformanceCounter();
        if (const auto code = loop.step()) return *code;
        if (!options->engine.headless) {
            // Pace to about 60 frames a second when the display does not (no vsync in software GL).
            const double spent = double(SDL_GetPerformanceCounter() - started) / double(SDL_GetPerformanceFrequency());
            if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
    }
}

}  // namespace app
