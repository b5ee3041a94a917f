#pragma once
#include <optional>
#include <string>

#include "platform/core/EngineConfig.h"

namespace app {

/// What the command line asks for.
struct Options {
    ph::EngineConfig engine;
    bool help = false;
    bool checkContent = false;
    long long frames = -1;       ///< stop after this many frames (exit 0); -1 runs until quit
    bool untilScriptEnds = false;  ///< stop (exit 0) once the input script has played its last action
    bool monkey = false;
    uint64_t monkeySeed = 0;
    long long monkeyEvents = 20000;
};

/// Parses argv. On a bad flag returns nullopt with `error` set to one line.
std::optional<Options> parseCommandLine(int argc, char** argv, std::string& error);
/// The --help text.
std::string usage();

}  // namespace app
