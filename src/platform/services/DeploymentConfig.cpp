/*
 * Turns the parsed config file and the command line's overrides into a DeploymentConfig. read()
 * walks the top level with a SectionReader, and the helpers do the same for each nested section.
 * Problems are gathered in one list, so a single run reports as many as it can find. A value is
 * mostly written only after it has passed its check, which leaves the default in place otherwise.
 * Overrides come last and so win over the file.
 */
#include "platform/services/DeploymentConfig.h"

#include <initializer_list>
#include <optional>

#include "platform/core/ContentReader.h"
#include "platform/core/Json.h"

namespace ph {
namespace {

// Reads one section of the file; each problem is "file: section.key: what".
class SectionReader {
public:
    // Only the prefix is copied; the section, the place and the error list are held by reference
    // and must outlive the reader.
    SectionReader(const Value& obj, std::string prefix, const ContentPlace& file, ContentErrors& errors)
        : obj_(obj), prefix_(std::move(prefix)), file_(file), errors_(errors) {}

    // Reports each key outside the list, which is how a misspelt key gets noticed rather than
    // silently leaving a default in force.
    void allowOnly(std::initializer_list<const char*> keys) {
        for (auto it = obj_.begin(); it != obj_.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) fail(it.key(), "unknown key");
        }
    }
    // An absent key is no problem and leaves `out` as it was; the other readers below keep the
    // same rule.
    void text(const char* key, std::string& out) {
        if (auto v = at(key)) v->read(out);
    }
    void flag(const char* key, bool& out) {
        if (auto v = at(key)) v->read(out);
    }
    void number(const char* key, float& out, float min, float max) {
        const auto v = at(key);
        if (!v) return;
        double d = 0.0;
        if (!v->read(d)) return;
        // Written as a negated range so that NaN is refused as well.
        if (!(d >= min && d <= max))
            return v->error("expected a number from " + contentNumberText(min) + " to " + contentNumberText(max));
        out = static_cast<float>(d);
    }
    void whole(const char* key, int& out, int min, int max) {
        const auto v = at(key);
        if (!v) return;
        long long n = 0;
        if (!v->read(n)) return;
        // Compared as long long before the cast, so a number too large for int is reported and not
        // cut down to one that fits.
        if (n < min || n > max)
            return v->error("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = static_cast<int>(n);
    }
    void readiness(const char* key, AdReadiness& out) {
        const auto v = at(key);
        if (!v) return;
        // Anything but a string, a bare number of seconds included, becomes nullopt and gets the
        // same message as a bad text.
        auto r = v->isString() ? AdReadiness::parse(v->value().get<std::string>()) : std::nullopt;
        if (r) out = *r;
        else v->error("expected \"ready\", \"never\" or \"delay=SECONDS\"");
    }
    /// A nested section, or an empty one (with a problem) when the key holds no object.
    const Value& section(const char* key) {
        // Static because a reference is returned. An empty object lets a missing section go
        // through the same reading code and change nothing.
        static const Value kEmpty = Value::object();
        const auto v = at(key);
        if (!v) return kEmpty;
        if (!v->isObject()) {
            v->error("expected an object");
            return kEmpty;
        }
        return v->value();
    }
    void fail(const std::string& key, const std::string& what) { errors_.add(file_ / (prefix_ + key), what); }

private:
    // The value of `key` at its place, when the section has it.
    std::optional<ContentReader> at(const char* key) const {
        const auto it = obj_.find(key);
        if (it == obj_.end()) return std::nullopt;
        // The prefix gives the full key in messages: "ads." and "banner" are reported as
        // "ads.banner".
        return ContentReader(*it, file_ / (prefix_ + key), errors_);
    }

    const Value& obj_;
    std::string prefix_;
    const ContentPlace& file_;
    ContentErrors& errors_;
};

// This name only labels the problems found; the file itself has already been parsed into
// engine.deployment.
std::string configFileName(const EngineConfig& engine) {
    if (!engine.configFile.empty()) return engine.configFile;
    if (!engine.assetsDir.empty()) return engine.assetsDir + "/config.json";
    return "config";
}

void readFeedback(SectionReader& top, const ContentPlace& file, DeploymentConfig& out, ContentErrors& errors) {
    SectionReader r(top.section("feedback"), "feedback.", file, errors);
    r.allowOnly({"email", "subject", "body"});
    r.text("email", out.feedbackEmail);
    r.text("subject", out.feedbackSubject);
    r.text("body", out.feedbackBody);
}

void readAds(SectionReader& top, const ContentPlace& file, DeploymentConfig& out, ContentErrors& errors) {
    SectionReader r(top.section("ads"), "ads.", file, errors);
    r.allowOnly({"banner", "interstitial", "rewarded"});
    r.readiness("banner", out.banner);
    r.readiness("interstitial", out.interstitial);
    r.readiness("rewarded", out.rewarded);
}

void readReview(SectionReader& top, const ContentPlace& file, DeploymentConfig& out, ContentErrors& errors) {
    const Value& obj = top.section("review");
    SectionReader r(obj, "review.", file, errors);
    r.allowOnly({"result", "errorCode", "completeAfterFrames", "promptIntervalSeconds"});
    // Starts from the current setting, so a missing key passes the check below and keeps it.
    std::string result = out.reviewFails ? "error" : "info";
    r.text("result", result);
    if (result == "info" || result == "error") out.reviewFails = result == "error";
    else r.fail("result", "expected \"info\" or \"error\"");
    r.whole("errorCode", out.reviewErrorCode, -1000000, 1000000);
    // Zero lies inside the range accepted above but would make a failed review look like a
    // success, so it is reported and replaced by 1.
    if (out.reviewErrorCode == 0) {
        r.fail("errorCode", "0 means no error; use another code");
        out.reviewErrorCode = 1;
    }
    r.whole("completeAfterFrames", out.reviewFrames, 1, 600);
    r.number("promptIntervalSeconds", out.reviewPromptInterval, 0.0f, 1.0e6f);
}

}  // namespace

bool DeploymentConfig::read(const EngineConfig& engine, DeploymentConfig& out, std::vector<std::string>& errors) {
    ContentErrors found;
    const ContentPlace file(configFileName(engine));
    const Value& doc = engine.deployment;
    // Without an object there are no keys to read, so this returns at once, with `out` untouched
    // and no override applied.
    if (!doc.is_object()) {
        errors.push_back(file.line("expected a JSON object"));
        return false;
    }
    SectionReader top(doc, "", file, found);
    top.allowOnly({"probeUrl", "instructionsUrl", "storeUrl", "feedback", "httpTimeoutSeconds", "parentalGate", "ads",
                   "review"});
    top.text("probeUrl", out.probeUrl);
    top.text("instructionsUrl", out.instructionsUrl);
    top.text("storeUrl", out.storeUrl);
    top.number("httpTimeoutSeconds", out.httpTimeoutSeconds, 0.001f, 300.0f);
    top.flag("parentalGate", out.parentalGate);
    readFeedback(top, file, out, found);
    readAds(top, file, out, found);
    readReview(top, file, out, found);

    // Headless runs stay on this machine unless the run itself names a probe.
    const bool probeNamedByRun = !engine.configFile.empty() && doc.contains("probeUrl");
    // The order sets the priority: the headless probe replaces the address from the file, unless
    // that file was named by the run and has the key, and a probe given directly to the engine
    // then replaces either, headless or not.
    if (engine.headless && !probeNamedByRun) out.probeUrl = kHeadlessProbe;
    if (!engine.probeUrl.empty()) out.probeUrl = engine.probeUrl;
    if (!engine.ads.empty()) {
        // One override sets all three ad kinds: "delay=2" gives banner, interstitial and rewarded
        // a two-second load each.
        if (auto r = AdReadiness::parse(engine.ads)) out.banner = out.interstitial = out.rewarded = *r;
        else found.add(ContentPlace("--ads"), "expected ready, never or delay=SECONDS, not \"" + engine.ads + "\"");
    }
    errors.insert(errors.end(), found.lines().begin(), found.lines().end());
    // Judged by the problems of this call alone; lines already in `errors` do not make it fail.
    return found.empty();
}

}  // namespace ph
