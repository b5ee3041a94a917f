#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ValueBox.h"

namespace ph {

/// Everything the command line (or a test) sets for one run. Services read their own parts.
struct EngineConfig {
    std::string assetsDir;          ///< folder with build.json, scenes/, templates/ ...; empty: no files
    std::string cacheDir;           ///< kept renderings (the sound bank); empty: none
    std::string dataDir;            ///< saved settings; empty: $XDG_DATA_HOME/pethouse or ~/.local/share/pethouse
    bool settingsInMemory = false;  ///< tests: nothing is written
    bool headless = false;          ///< no window; fixed frame time
    bool render = true;             ///< draw frames (the monkey turns this off unless --render)
    bool fullscreen = false;
    float fps = 60.0f;              ///< headless frame rate
    std::string startScene;         ///< empty: the first scene of the build
    std::string logFile;
    bool logInMemory = false;       ///< tests read the events back
    bool echoDebug = true;          ///< debug lines also to stderr
    double slowFrameMs = 100.0;     ///< frames longer than this are logged with what they did
    uint64_t seed = 0;
    bool seedSet = false;
    std::string scriptFile;
    std::string micFile;
    std::string configFile;         ///< replaces assets/config.json
    std::string probeUrl;
    std::string ads;                ///< --ads ready|never|delay=SECONDS
    bool noOpen = false;            ///< log URLs instead of opening them
    std::vector<std::pair<uint64_t, std::string>> screenshots;  ///< frame, PNG file
    ValueBox deployment;  ///< assets/config.json (or --config), read at init
};

}  // namespace ph
