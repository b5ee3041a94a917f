/*
 * Sets up and judges one monkey run. The options are first checked and completed: no script, a
 * loopback probe address, a seed and a data folder. They are then frozen into a launcher that the
 * monkey calls for each fresh engine. The run itself happens between installing and uninstalling
 * the crash reporter, under a hang watchdog, and its result decides the printed text and the exit
 * code.
 */
#include "app/MonkeyRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/CrashReporter.h"
#include "app/HangWatchdog.h"
#include "app/Monkey.h"
#include "platform/Platform.h"
#include "platform/core/Engine.h"
#include "platform/services/DeploymentConfig.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A frame whose logic runs longer than this is a hang.
constexpr double kHangSeconds = 5.0;

// The host of an http(s) URL: "http://127.0.0.1:9/x" gives "127.0.0.1".
std::string hostOf(const std::string& url) {
    // An address without "://" gives an empty host, which isLoopback refuses.
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    std::string rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    // An IPv6 host has colons of its own, so it ends at the bracket: "[::1]:9" gives "[::1]".
    // Without a closing bracket the result is empty.
    if (!rest.empty() && rest[0] == '[') return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

// 127.x.y.z written as four numbers.
bool isLoopbackV4(const std::string& host) {
    int parts = 0;
    size_t i = 0;
    // Running to i == size() makes a trailing dot count as an empty part: "127.0.0.1." is refused,
    // as are "127.1" (two parts) and an empty host.
    while (i <= host.size()) {
        const size_t end = std::min(host.find('.', i), host.size());
        const std::string part = host.substr(i, end - i);
        // At most three digits get through, so std::stoi below can neither throw nor overflow.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        if (parts == 0 && part != "127") return false;
        if (std::stoi(part) > 255) return false;
        ++parts;
        i = end + 1;
    }
    return parts == 4;
}

bool isLoopback(const std::string& url) {
    const std::string host = hostOf(url);
    return host == "localhost" || host == "[::1]" || isLoopbackV4(host);
}

}  // namespace

int runMonkey(Options o) {
    ph::EngineConfig& e = o.engine;
    if (!e.scriptFile.empty()) {
        std::fprintf(stderr, "pethouse: --script and --monkey do not go together: the monkey makes its own input\n");
        return 2;
    }
    // The monkey stays on this machine, whatever a --config file names.
    if (e.probeUrl.empty()) e.probeUrl = ph::DeploymentConfig::kHeadlessProbe;
    // Checked after the default is filled in and before any folder or engine is made, so a refusal
    // leaves nothing behind.
    if (!isLoopback(e.probeUrl)) {
        std::fprintf(stderr, "pethouse: the monkey never reaches the network: --probe must be a loopback address\n");
        return 2;
    }
    e.noOpen = true;
    e.logInMemory = true;  // the monkey reads the errors back after every frame
    // Without a seed of its own the game takes the monkey's, so one number repeats both streams.
    if (!e.seedSet) {
        e.seed = o.monkeySeed;
        e.seedSet = true;
    }
    // A temporary data folder, so that a monkey never touches the player's saves.
    bool temporaryData = false;
    if (e.dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "pethouse-monkey-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, so the pattern itself becomes the
        // path.
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "pethouse: cannot make a temporary data folder in %s\n",
                         fs::temp_directory_path().c_str());
            return 2;
        }
        e.dataDir = pattern;
        temporaryData = true;
    }

    // Copied after the last change to the settings. The launcher holds its own copy, so a
    // relaunched game gets the same settings and the same data folder.
    const ph::EngineConfig config = e;
    Monkey::Launcher launch = [config](std::string& error) -> std::unique_ptr<ph::Engine> {
        auto engine = std::make_unique<ph::Engine>();
        ph::addEngineServices(*engine, config);
        if (!engine->init(config, error)) return nullptr;
        return engine;
    };
    CrashReporter::install(o.monkeySeed, e.dataDir);
    Monkey::Result result;
    {
        // The monkey holds the watchdog's address, so the watchdog is declared first and destroyed
        // last. The block ends both before the crash reporter is uninstalled.
        HangWatchdog watchdog(kHangSeconds);
        Monkey monkey({.seed = o.monkeySeed, .events = o.monkeyEvents, .watchdog = &watchdog, .progressEvery = 100000},
                      launch);
        result = monkey.run();
    }
    CrashReporter::uninstall();
    if (!result.passed) {
        CrashReporter::print(result.failure.c_str(), false);
        return 1;
    }
    Monkey::printSummary(result, o.monkeySeed, stdout);
    std::fflush(stdout);
    // Reached only by a run that passed: after a failure the temporary folder stays on disk. A
    // folder named by the user is not removed, and the error code keeps a failed removal from
    // throwing.
    if (temporaryData) {
        std::error_code ec;
        fs::remove_all(e.dataDir, ec);
    }
    return 0;
}

}  // namespace app
