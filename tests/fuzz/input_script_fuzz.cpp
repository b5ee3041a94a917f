// Input scripts: any text is a script or one error line naming its line, never a crash. A script
// that parses has times that start at zero or later and never go back, and plays to its end
// against a small scene (objects it names may be missing: that ends the script with an error).
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace {

// "Here" and "Panel/Button" offer a point; "Panel/Shy" offers none and "Hidden" is inactive.
void buildStage(ph::Engine& engine) {
    const ph::Value stage = {
        {"objects",
         {{{"name", "Here"}, {"components", {{{"type", "FuzzProbe"}, {"fields", {{"point", {5, 6}}}}}}}},
          {{"name", "Panel"},
           {"children",
            {{{"name", "Button"}, {"components", {{{"type", "FuzzProbe"}}}}},
             {{"name", "Shy"}, {"components", {{{"type", "FuzzProbe"}, {"fields", {{"offersPoint", false}}}}}}}}}},
          {{"name", "Hidden"}, {"active", false}, {"components", {{{"type", "FuzzProbe"}}}}}}}};
    FUZZ_CHECK(engine.scenes().loadNow("Stage", stage), "the stage scene does not load");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ph::Engine& engine = fuzz::engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = ph::InputScript::parse(text, "fuzz.txt", error);
    if (!script) {
        if (fuzz::verbose()) std::fprintf(stderr, "%s\n", error.c_str());
        FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0, "an error that names no line: " + error);
        return 0;
    }
    double last = 0.0;
    for (auto& a : script->actions()) {
        FUZZ_CHECK(std::isfinite(a.time) && a.time >= last, "a time out of order or not a number at line " +
                                                               std::to_string(a.line));
        FUZZ_CHECK(std::isfinite(a.xy.x) && std::isfinite(a.xy.y),
                   "a position that is not a number at line " + std::to_string(a.line));
        last = a.time;
    }

    buildStage(engine);
    // Feed at every action's time and halfway to the next: moves spread, taps release.
    const auto& actions = script->actions();
    for (size_t i = 0; i < actions.size() && i < 256; ++i) {
        const double t = actions[i].time;
        const double next = i + 1 < actions.size() ? actions[i + 1].time : t + 1.0;
        for (double now : {t, (t + next) / 2.0}) {
            if (!script->feed(now, ph::Input::get())) break;
            ph::Input::get().poll();
        }
        if (!script->error().empty()) break;
    }
    if (fuzz::verbose() && !script->error().empty()) std::fprintf(stderr, "%s\n", script->error().c_str());
    if (!script->error().empty())
        FUZZ_CHECK(script->error().rfind("fuzz.txt:", 0) == 0, "an error that names no line: " + script->error());
    fuzz::resetWorld();
    return 0;
}
