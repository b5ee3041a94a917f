#pragma once
#include <memory>

#include "app/CommandLine.h"

namespace ph {
class Engine;
}

namespace app {

/// Runs the frames of a run that is set up, owning the engine and the options from now on: the
/// desktop loops until the run is over and returns its exit code; the browser hands the frames
/// to the page's animation frames and returns nothing (its runtime keeps running).
int runMainLoop(std::unique_ptr<ph::Engine> engine, std::unique_ptr<Options> options);

}  // namespace app
