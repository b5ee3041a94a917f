/*
 * Turns argv into an Options value, or into an error text and no value. Two tables map option
 * names to small lambdas that write straight into the result: flags take nothing, while the others
 * check their value and return false to reject it. Arguments are handled left to right, so a
 * repeated --seed or --script replaces the earlier one, while screenshots add up. Rules that join
 * several options run after the loop, so their order on the command line does not matter.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "platform/core/FloatText.h"

namespace app {
namespace {

// Accepts only a complete decimal number: an empty or overflowing text fails through ec, and "12x"
// fails the end test. In that last case out already holds 12, so a caller must not use it after
// false.
bool toInt(const std::string& s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// As toInt, but a minus sign is refused too, since from_chars reads one only for signed types.
bool toUInt(const std::string& s, uint64_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// A number from `low` to `high`; `out` is left alone otherwise.
template <typename T>
bool toNumberIn(const std::string& s, float low, float high, T& out) {
    const auto f = ph::textToFloat(s);
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused as
    // well.
    if (!f || !(*f >= low && *f <= high)) return false;
    out = static_cast<T>(*f);
    return true;
}

}  // namespace

std::string usage() {
    // The defaults are plain text here, so one changed in the code has to be changed here by hand.
    return R"(pethouse: a virtual-pet game for children

usage: pethouse [options]

  --help                 this text
  --headless             run without a window, at a fixed frame rate
  --frames N             stop after N frames (exit 0)
  --until-script-ends    stop (exit 0) in the frame the input script's last action runs
  --fps F                headless frame rate (default 60)
  --script FILE          timed input (taps, drags, back key) for headless runs
  --mic FILE.wav         use a WAV file as the microphone
  --screenshot F:FILE    write frame F as a PNG (repeatable)
  --data-dir DIR         where settings are saved (default ~/.local/share/pethouse)
  --scene NAME           start in this scene instead of the first of the build
  --assets DIR           the content folder (default: the game's assets)
  --config FILE          deployment values instead of assets/config.json
  --probe URL            the connectivity check's address
  --ads MODE             ad readiness: ready, never or delay=SECONDS
  --no-open              log URLs instead of opening them
  --log FILE             write the event log (JSON lines) to FILE
  --slow-frame-ms MS     log frames longer than MS (default 100) with what they did
  --seed N               seed the random draws
  --fullscreen           fill the screen
  --render               draw frames during a monkey run
  --monkey SEED[:N]      play N (default 20000) random input events headless
  --check-content        load every scene and template, report errors, exit 0 or 2
)";
}

std::optional<Options> parseCommandLine(int argc, char** argv, std::string& error) {
    Options o;
    auto& e = o.engine;
    bool renderAsked = false;
    using Setter = std::function<bool(const std::string&)>;
    // The lambdas hold references to this call's locals, so neither table may outlive it.
    const std::map<std::string, Setter> withValue = {
        {"--frames", [&](const std::string& v) { return toInt(v, o.frames) && o.frames >= 0; }},
        {"--fps", [&](const std::string& v) { return toNumberIn(v, 1.0f, 1000.0f, e.fps); }},
        {"--script", [&](const std::string& v) { e.scriptFile = v; return !v.empty(); }},
        {"--mic", [&](const std::string& v) { e.micFile = v; return !v.empty(); }},
        {"--screenshot",
         [&](const std::string& v) {
             // Split at the first colon, so the path may contain more of them: "30:a:b.png" is
             // frame 30 and file "a:b.png".
             const size_t colon = v.find(':');
             long long frame = 0;
             if (colon == std::string::npos || !toInt(v.substr(0, colon), frame) || frame < 0 || colon + 1 >= v.size())
                 return false;
             e.screenshots.emplace_back(static_cast<uint64_t>(frame), v.substr(colon + 1));
             return true;
         }},
        {"--data-dir", [&](const std::string& v) { e.dataDir = v; return !v.empty(); }},
        {"--scene", [&](const std::string& v) { e.startScene = v; return !v.empty(); }},
        {"--assets", [&](const std::string& v) { e.assetsDir = v; return !v.empty(); }},
        {"--config", [&](const std::string& v) { e.configFile = v; return !v.empty(); }},
        {"--probe", [&](const std::string& v) { e.probeUrl = v; return !v.empty(); }},
        {"--ads",
         [&](const std::string& v) {
             if (v == "ready" || v == "never") return (e.ads = v), true;
             if (v.rfind("delay=", 0) == 0) {
                 // The number is parsed only to check it; the whole text, such as "delay=2.5", is
                 // what gets stored.
                 auto f = ph::textToFloat(v.substr(6));
                 if (!f || *f < 0.0f) return false;
                 e.ads = v;
                 return true;
             }
             return false;
         }},
        {"--log", [&](const std::string& v) { e.logFile = v; return !v.empty(); }},
        {"--slow-frame-ms", [&](const std::string& v) { return toNumberIn(v, 1.0f, 10000.0f, e.slowFrameMs); }},
        {"--seed",
         [&](const std::string& v) {
             e.seedSet = toUInt(v, e.seed);
             return e.seedSet;
         }},
        {"--monkey",
         [&](const std::string& v) {
             const size_t colon = v.find(':');
             // Without a colon, substr(0, npos) is the whole text, so "7" sets the seed and leaves
             // the event count at its default, while "7:500" sets both.
             if (!toUInt(v.substr(0, colon), o.monkeySeed)) return false;
             if (colon != std::string::npos && (!toInt(v.substr(colon + 1), o.monkeyEvents) || o.monkeyEvents <= 0))
                 return false;
             o.monkey = true;
             return true;
         }},
    };
    const std::map<std::string, std::function<void()>> flags = {
        {"--help", [&] { o.help = true; }},
        {"-h", [&] { o.help = true; }},
        {"--headless", [&] { e.headless = true; }},
        {"--check-content", [&] { o.checkContent = true; }},
        {"--no-open", [&] { e.noOpen = true; }},
        {"--fullscreen", [&] { e.fullscreen = true; }},
        {"--render", [&] { renderAsked = true; }},
        {"--until-script-ends", [&] { o.untilScriptEnds = true; }},
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only the first '=' splits, so --ads=delay=3 becomes --ads with the value "delay=3".
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // A flag given an inline value, such as --headless=1, is not run; it falls through to the
        // value table, is not found there and ends as an unknown option.
        if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
            f->second();
            continue;
        }
        auto s = withValue.find(arg);
        if (s == withValue.end()) {
            error = "unknown option " + std::string(argv[i]) + " (see --help)";
            return std::nullopt;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = arg + " needs a value (see --help)";
                return std::nullopt;
            }
            // Advancing i consumes the value, even one that begins with dashes, so the loop does
            // not read it again as an option.
            value = argv[++i];
        }
        if (!s->second(value)) {
            error = "bad value for " + arg + ": " + value;
            return std::nullopt;
        }
    }
    // Settled after the loop so that --render may stand before or after --monkey; without --monkey
    // it changes nothing.
    if (o.monkey) {
        e.headless = true;
        e.render = renderAsked;
    }
    if (o.untilScriptEnds && e.scriptFile.empty()) {
        error = "--until-script-ends needs --script";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
