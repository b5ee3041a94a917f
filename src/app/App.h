#pragma once

namespace app {

/// The pethouse program: parses the command line, builds the engine with its services and the
/// game's components, and runs the frame loop (windowed, headless or as the monkey).
/// Returns the process exit code: 0 done, 1 a monkey failure, 2 bad input (flags, script, content).
int run(int argc, char** argv);

}  // namespace app
