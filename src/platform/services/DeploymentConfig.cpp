#include "platform/services/DeploymentConfig.h"

#include <initializer_list>

#include "platform/core/Json.h"

namespace ph {
namespace {

// Reads one section of the file, collecting problems as "file: path: what".
class SectionReader {
public:
    SectionReader(const Value& obj, std::string prefix, const std::string& file, std::vector<std::string>& errors)
        : obj_(obj), prefix_(std::move(prefix)), file_(file), errors_(errors) {}

    void allowOnly(std::initializer_list<const char*> keys) {
        for (auto it = obj_.begin(); it != obj_.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) fail(it.key(), "unknown key");
        }
    }
    void text(const char* key, std::string& out) {
        if (!obj_.contains(key)) return;
        const Value& v = obj_[key];
        if (v.is_string()) out = v.get<std::string>();
        else fail(key, "expected a string");
    }
    void flag(const char* key, bool& out) {
        if (!obj_.contains(key)) return;
        const Value& v = obj_[key];
        if (v.is_boolean()) out = v.get<bool>();
        else fail(key, "expected true or false");
    }
    void number(const char* key, float& out, float min, float max) {
        if (!obj_.contains(key)) return;
        const Value& v = obj_[key];
        if (!v.is_number()) return fail(key, "expected a number");
        const double d = v.get<double>();
        if (!(d >= min && d <= max)) return fail(key, "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
        out = static_cast<float>(d);
    }
    void whole(const char* key, int& out, int min, int max) {
        if (!obj_.contains(key)) return;
        const Value& v = obj_[key];
        if (!v.is_number_integer()) return fail(key, "expected a whole number");
        const long long n = v.get<long long>();
        if (n < min || n > max) return fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = static_cast<int>(n);
    }
    void readiness(const char* key, AdReadiness& out) {
        if (!obj_.contains(key)) return;
        const Value& v = obj_[key];
        auto r = v.is_string() ? AdReadiness::parse(v.get<std::string>()) : std::nullopt;
        if (r) out = *r;
        else fail(key, "expected \"ready\", \"never\" or \"delay=SECONDS\"");
    }
    /// A nested section, or an empty one (with a problem) when the key holds no object.
    const Value& section(const char* key) {
        static const Value kEmpty = Value::object();
        if (!obj_.contains(key)) return kEmpty;
        if (!obj_[key].is_object()) {
            fail(key, "expected an object");
            return kEmpty;
        }
        return obj_[key];
    }
    void fail(const std::string& key, const std::string& what) {
        errors_.push_back(file_ + ": " + prefix_ + key + ": " + what);
    }

private:
    const Value& obj_;
    std::string prefix_;
    const std::string& file_;
    std::vector<std::string>& errors_;
};

std::string configFileName(const EngineConfig& engine) {
    if (!engine.configFile.empty()) return engine.configFile;
    if (!engine.assetsDir.empty()) return engine.assetsDir + "/config.json";
    return "config";
}

void readFeedback(SectionReader& top, const std::string& file, DeploymentConfig& out, std::vector<std::string>& errors) {
    SectionReader r(top.section("feedback"), "feedback.", file, errors);
    r.allowOnly({"email", "subject", "body"});
    r.text("email", out.feedbackEmail);
    r.text("subject", out.feedbackSubject);
    r.text("body", out.feedbackBody);
}

void readAds(SectionReader& top, const std::string& file, DeploymentConfig& out, std::vector<std::string>& errors) {
    SectionReader r(top.section("ads"), "ads.", file, errors);
    r.allowOnly({"banner", "interstitial", "rewarded"});
    r.readiness("banner", out.banner);
    r.readiness("interstitial", out.interstitial);
    r.readiness("rewarded", out.rewarded);
}

void readReview(SectionReader& top, const std::string& file, DeploymentConfig& out, std::vector<std::string>& errors) {
    const Value& obj = top.section("review");
    SectionReader r(obj, "review.", file, errors);
    r.allowOnly({"result", "errorCode", "completeAfterFrames", "promptIntervalSeconds"});
    std::string result = out.reviewFails ? "error" : "info";
    r.text("result", result);
    if (result == "info" || result == "error") out.reviewFails = result == "error";
    else r.fail("result", "expected \"info\" or \"error\"");
    r.whole("errorCode", out.reviewErrorCode, -1000000, 1000000);
    if (out.reviewErrorCode == 0) {
        r.fail("errorCode", "0 means no error; use another code");
        out.reviewErrorCode = 1;
    }
    r.whole("completeAfterFrames", out.reviewFrames, 1, 600);
    r.number("promptIntervalSeconds", out.reviewPromptInterval, 0.0f, 1.0e6f);
}

}  // namespace

bool DeploymentConfig::read(const EngineConfig& engine, DeploymentConfig& out, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const std::string file = configFileName(engine);
    const Value& doc = engine.deployment;
    if (!doc.is_object()) {
        errors.push_back(file + ": expected a JSON object");
        return false;
    }
    SectionReader top(doc, "", file, errors);
    top.allowOnly({"probeUrl", "instructionsUrl", "storeUrl", "feedback", "httpTimeoutSeconds", "parentalGate", "ads",
                   "review"});
    top.text("probeUrl", out.probeUrl);
    top.text("instructionsUrl", out.instructionsUrl);
    top.text("storeUrl", out.storeUrl);
    top.number("httpTimeoutSeconds", out.httpTimeoutSeconds, 0.001f, 300.0f);
    top.flag("parentalGate", out.parentalGate);
    readFeedback(top, file, out, errors);
    readAds(top, file, out, errors);
    readReview(top, file, out, errors);

    // Headless runs stay on this machine unless the run itself names a probe.
    const bool probeNamedByRun = !engine.configFile.empty() && doc.contains("probeUrl");
    if (engine.headless && !probeNamedByRun) out.probeUrl = kHeadlessProbe;
    if (!engine.probeUrl.empty()) out.probeUrl = engine.probeUrl;
    if (!engine.ads.empty()) {
        if (auto r = AdReadiness::parse(engine.ads)) out.banner = out.interstitial = out.rewarded = *r;
        else errors.push_back("--ads: expected ready, never or delay=SECONDS, not \"" + engine.ads + "\"");
    }
    return errors.size() == before;
}

}  // namespace ph
