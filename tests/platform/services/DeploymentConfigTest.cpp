// Deployment values: the shipped file, the command line's overrides, the headless probe, and
// bad values that stop the run naming the key.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Platform.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/services/Deployment.h"
#include "platform/services/DeploymentConfig.h"
#include "platform/core/SourceTree.h"

using ph::AdReadiness;
using ph::DeploymentConfig;

namespace {

// The path starts at the source tree, not the working directory, so the test reads the same file
// wherever it is started from.
ph::Value shippedFile() {
    std::ifstream in(ph::sourceTreeDir() + "/assets/config.json");
    return ph::Value::parse(in);
}

// Values are compared both with literals and with a default-constructed DeploymentConfig. Changing
// a text such as storeUrl therefore means changing the shipped file, the defaults and this test
// together.
TEST(DeploymentConfigTest, TheShippedFileHoldsTheDefaultsAndThePlaceholdersOfTheRatingPrompt) {
    ph::EngineConfig engine;
    engine.deployment = shippedFile();
    DeploymentConfig c;
    std::vector<std::string> errors;
    ASSERT_TRUE(DeploymentConfig::read(engine, c, errors)) << (errors.empty() ? "" : errors[0]);
    const DeploymentConfig defaults;
    EXPECT_EQ(c.storeUrl, "PASTE YOUR GOOGLE PLAYSTORE URL HERE");
    EXPECT_EQ(c.feedbackEmail, "INSERT EMAIL ID HERE");
    EXPECT_EQ(c.feedbackSubject, "INSERT THE NAME OF THE GAME HERE.");
    EXPECT_EQ(c.feedbackBody, "Please share your valuable feedback and suggestions so that we can improve the game.");
    EXPECT_EQ(c.storeUrl, defaults.storeUrl);
    EXPECT_EQ(c.feedbackBody, defaults.feedbackBody);
    EXPECT_EQ(c.probeUrl, defaults.probeUrl);
    EXPECT_FLOAT_EQ(c.httpTimeoutSeconds, 10.0f);
    EXPECT_EQ(c.interstitial, defaults.interstitial);
    EXPECT_FALSE(c.reviewFails);
    EXPECT_TRUE(c.parentalGate) << "links out of the game wait for a grown-up";
    EXPECT_TRUE(defaults.parentalGate);
    // The struct filled by the first read is used again. It holds true, and true is also the
    // default, so false can only have come from the file's value: a second read must overwrite
    // what the first one left.
    engine.deployment["parentalGate"] = false;
    ASSERT_TRUE(DeploymentConfig::read(engine, c, errors));
    EXPECT_FALSE(c.parentalGate);
}

TEST(DeploymentConfigTest, TheCommandLineAndHeadlessRunsOverrideTheFile) {
    // Every case starts from this file. Its probe address and its two ad values differ from one
    // another, so each result shows which source it was taken from.
    const ph::Value file = {{"probeUrl", "https://probe.example/"}, {"ads", {{"banner", "never"}, {"rewarded", "ready"}}}};
    struct Case {
        const char* what;
        bool headless;
        std::string configFile, probe, ads;
        std::string expectProbe;
        AdReadiness expectBanner, expectRewarded;
    };
    const AdReadiness never{AdReadiness::Mode::Never, 0}, ready{AdReadiness::Mode::Ready, 0};
    const AdReadiness delay3{AdReadiness::Mode::Delay, 3};
    // For the probe address, --probe comes first, then kHeadlessProbe for a headless run without a
    // --config file, then the file's own value. The second and third rows differ only in
    // configFile: naming a file makes its probeUrl count even when headless. In the last row
    // delay=3 replaces both the file's "never" for banners and its "ready" for rewarded ads.
    const std::vector<Case> cases = {
        {"a window uses the file", false, "", "", "", "https://probe.example/", never, ready},
        {"headless stays on the machine", true, "", "", "", DeploymentConfig::kHeadlessProbe, never, ready},
        {"headless with a --config file naming a probe", true, "run.json", "", "", "https://probe.example/", never, ready},
        {"--probe wins", true, "", "http://127.0.0.1:8000/", "", "http://127.0.0.1:8000/", never, ready},
        {"--ads sets all three kinds", false, "", "", "delay=3", "https://probe.example/", delay3, delay3},
    };
    for (const auto& k : cases) {
        ph::EngineConfig engine;
        engine.deployment = file;
        engine.headless = k.headless;
        engine.configFile = k.configFile;
        engine.probeUrl = k.probe;
        engine.ads = k.ads;
        DeploymentConfig c;
        std::vector<std::string> errors;
        EXPECT_TRUE(DeploymentConfig::read(engine, c, errors)) << k.what;
        EXPECT_EQ(c.probeUrl, k.expectProbe) << k.what;
        EXPECT_EQ(c.banner, k.expectBanner) << k.what;
        EXPECT_EQ(c.rewarded, k.expectRewarded) << k.what;
    }
}

TEST(DeploymentConfigTest, BadValuesAreReportedWithTheFileAndTheKey) {
    // Each entry breaks a single key, so exactly one error is expected from it. Nested keys are
    // reported with their path, as in ads.banner, and a misspelt key is an error rather than being
    // ignored.
    const std::vector<std::pair<ph::Value, std::string>> cases = {
        {{{"storeUrl", 5}}, "run.json: storeUrl: expected a string"},
        {{{"parentalGate", "yes"}}, "run.json: parentalGate: expected true or false"},
        {{{"stroeUrl", "x"}}, "run.json: stroeUrl: unknown key"},
        {{{"httpTimeoutSeconds", 0}}, "run.json: httpTimeoutSeconds: expected a number from"},
        {{{"ads", {{"banner", "sometimes"}}}}, "run.json: ads.banner: expected \"ready\", \"never\" or \"delay=SECONDS\""},
        {{{"ads", {{"interstitial", "delay=-1"}}}}, "run.json: ads.interstitial:"},
        {{{"ads", "ready"}}, "run.json: ads: expected an object"},
        {{{"feedback", {{"mail", "a@b"}}}}, "run.json: feedback.mail: unknown key"},
        {{{"review", {{"result", "maybe"}}}}, "run.json: review.result: expected \"info\" or \"error\""},
        {{{"review", {{"errorCode", 0}}}}, "run.json: review.errorCode: 0 means no error"},
        {{{"review", {{"completeAfterFrames", 1.5}}}}, "run.json: review.completeAfterFrames: expected a whole number"},
    };
    for (const auto& [file, expected] : cases) {
        ph::EngineConfig engine;
        engine.configFile = "run.json";
        engine.deployment = file;
        DeploymentConfig c;
        // The list is made anew for each case, so the count below covers this case's errors alone.
        std::vector<std::string> errors;
        EXPECT_FALSE(DeploymentConfig::read(engine, c, errors)) << file.dump();
        // An assertion that ends the test, because errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), 1u) << file.dump();
        // rfind with position 0 can match only at the start, so this is a prefix test. The
        // expected texts may stop early, as "expected a number from" does, and leave the limits
        // out of the test.
        EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << errors[0];
    }
}

TEST(DeploymentConfigTest, AdReadinessReadsItsThreeForms) {
    EXPECT_EQ(AdReadiness::parse("ready"), (AdReadiness{AdReadiness::Mode::Ready, 0}));
    EXPECT_EQ(AdReadiness::parse("never"), (AdReadiness{AdReadiness::Mode::Never, 0}));
    EXPECT_EQ(AdReadiness::parse("delay=2.5"), (AdReadiness{AdReadiness::Mode::Delay, 2.5f}));
    // Zero seconds is a valid delay, and text() writes it back in the form that parse() reads,
    // without decimals.
    EXPECT_EQ(AdReadiness::parse("delay=0")->text(), "delay=0");
    // Words are case-sensitive, and the delay needs a number that is neither negative nor too
    // large. "nan" has a case of its own because NaN compares false with everything, so a check
    // for values below or above the limits would let it through.
    for (const char* bad : {"", "Ready", "delay=", "delay=x", "delay=-1", "delay=99999", "delay=nan"})
        EXPECT_FALSE(AdReadiness::parse(bad)) << bad;
}

TEST(DeploymentConfigTest, ARunWithBadDeploymentValuesDoesNotStart) {
    ph::EngineConfig config;
    config.headless = true;
    config.settingsInMemory = true;
    config.echoDebug = false;
    // The same bad banner value as in the table above, this time taken through a whole engine
    // start: init() must return false and its message must mention the config.
    config.deployment = {{"ads", {{"banner", "sometimes"}}}};
    ph::Engine engine;
    ph::addEngineServices(engine, config);
    std::string error;
    EXPECT_FALSE(engine.init(config, error));
    EXPECT_NE(error.find("config"), std::string::npos) << error;
}

TEST(DeploymentConfigTest, TheServiceHandsOutTheRunsValues) {
    // This has to come before the engine below is made, since it checks what config() returns when
    // there is none.
    EXPECT_EQ(ph::Deployment::config().storeUrl, DeploymentConfig{}.storeUrl);  // no engine: the defaults
    ph::EngineConfig config;
    config.headless = true;
    config.settingsInMemory = true;
    config.deployment = {{"storeUrl", "https://store.example/pethouse"}};
    ph::Engine engine;
    ph::addEngineServices(engine, config);
    std::string error;
    ASSERT_TRUE(engine.init(config, error)) << error;
    EXPECT_EQ(ph::Deployment::config().storeUrl, "https://store.example/pethouse");
    // The run is headless and names no config file, so the probe is kHeadlessProbe although the
    // deployment values only set storeUrl.
    EXPECT_EQ(ph::Deployment::config().probeUrl, DeploymentConfig::kHeadlessProbe);
}

}  // namespace
