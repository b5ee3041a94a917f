#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineConfig.h"
#include "platform/services/AdReadiness.h"

namespace ph {

/// The values a deployment sets: the addresses the game reaches, the feedback mail, how the
/// in-game ad and review services behave, and the HTTP time-out. They come from
/// assets/config.json (or --config FILE) with the command line's overrides; a key left out keeps
/// the default written here. The store page and the feedback mail ship as placeholders until a
/// real release sets them.
struct DeploymentConfig {
    std::string probeUrl = "https://example.com/";  ///< the connectivity check's GET
    std::string instructionsUrl = "https://example.com/";  ///< the instructions document
    std::string storeUrl = "PASTE YOUR GOOGLE PLAYSTORE URL HERE";  ///< the game's store page
    std::string feedbackEmail = "INSERT EMAIL ID HERE";
    std::string feedbackSubject = "INSERT THE NAME OF THE GAME HERE.";
    std::string feedbackBody =
        "Please share your valuable feedback and suggestions so that we can improve the game.";
    float httpTimeoutSeconds = 10.0f;  ///< a GET that has not finished by then fails as a time-out
    bool parentalGate = true;  ///< the grown-up check (GrownUpCheck) comes before every link out of the game

    AdReadiness banner{AdReadiness::Mode::Delay, 1.0f};
    AdReadiness interstitial{AdReadiness::Mode::Delay, 5.0f};
    AdReadiness rewarded{AdReadiness::Mode::Delay, 5.0f};

    bool reviewFails = false;        ///< review requests complete with reviewErrorCode
    int reviewErrorCode = 1;         ///< the code of a failed request (never 0)
    int reviewFrames = 3;            ///< frames until a review request completes
    float reviewPromptInterval = 600.0f;  ///< seconds between two review prompts, counted from the start too

    /// Where headless runs send the probe unless --probe or a --config file names one: a closed
    /// loopback port (the discard port, which nothing serves), so they never leave the machine.
    static constexpr const char* kHeadlessProbe = "http://127.0.0.1:9/";

    /// Reads the parsed config file of `engine` (EngineConfig::deployment) and applies its
    /// overrides (--probe, --ads, headless). False with one line per problem in `errors`
    /// (file, key, what is wrong); `out` then holds what could be read.
    static bool read(const EngineConfig& engine, DeploymentConfig& out, std::vector<std::string>& errors);
};

}  // namespace ph
