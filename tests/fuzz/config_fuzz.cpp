// The deployment config (assets/config.json, or --config FILE): any text either starts the
// engine with the values in EngineConfig::deployment or stops the start with one error naming
// the file, never a crash. The engine services are there as in a headless run, so a service that
// reads its part of the config in init() is fuzzed with it; readers that parse their part outside
// a service go in kReaders, one line each.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace {

namespace fs = std::filesystem;

struct ConfigReader {
    const char* name;
    void (*read)(const ph::Value& deployment);  ///< must take any object without crashing
};

// One line per config reader: {"ads", [](const ph::Value& d) { (void)ph::AdsConfig::read(d); }},
const ConfigReader kReaders[] = {
    {"deployment object", [](const ph::Value& d) { FUZZ_CHECK(d.is_object(), "the deployment is not an object"); }},
};

const std::string& configPath() {
    static const std::string path = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "pethouse-fuzz-config-XXXXXX").string();
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr, "no scratch folder");
        return pattern + "/config.json";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::registerComponents();
    std::ofstream(configPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ph::EngineConfig config = fuzz::quietConfig();
    config.configFile = configPath();
    ph::Engine engine;
    ph::addEngineServices(engine, config);
    std::string error;
    if (!engine.init(config, error)) {
        if (fuzz::verbose()) std::fprintf(stderr, "%s\n", error.c_str());
        FUZZ_CHECK(!error.empty(), "a refused config gave no reason");
        return 0;
    }
    for (const ConfigReader& r : kReaders) r.read(engine.config().deployment);
    return 0;
}
