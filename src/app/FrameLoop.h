#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "app/CommandLine.h"

namespace ph {
class Engine;
}

namespace app {

/// One frame of a run at a time: the time step (fixed when headless, the real time since the last
/// frame otherwise), the end of the run (frames counted, a quit, the script played through, a
/// fatal error). The desktop loops over it; the browser calls it once an animation frame.
class FrameLoop {
public:
    FrameLoop(ph::Engine& engine, const Options& options);

    /// Runs one frame; once the run is over, its exit code (0 done, 2 a fatal error), with the
    /// run's frame times reported.
    [[nodiscard]] std::optional<int> step();

private:
    std::optional<int> runOneFrame();

    ph::Engine& engine_;
    const Options& options_;
    long long frame_ = 0;
    Uint64 last_ = 0;
    uint64_t scenesSeen_ = 0;
    bool sceneJustChanged_ = true;
};

}  // namespace app
