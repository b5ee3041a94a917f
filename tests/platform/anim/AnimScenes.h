#pragma once
// Small builders for the animation tests: clips, tracks and a figure scene written in JSON.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"

namespace animtest {

using ph::Value;

inline Value track(const std::string& path, const std::string& property, Value keys,
                   const std::string& interpolation = "") {
    Value t = {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
    if (!interpolation.empty()) t["interpolation"] = interpolation;
    return t;
}

inline Value clip(const std::string& name, float length, const std::string& wrap, Value tracks = Value::array()) {
    return {{"name", name}, {"length", length}, {"wrap", wrap}, {"tracks", std::move(tracks)}};
}

/// A clip that slides "Body/Arm" along x from 0 to 1 over its length.
inline Value slide(const std::string& name, float length, const std::string& wrap = "once") {
    return clip(name, length, wrap, {track("Body/Arm", "position", {{0, {0, 0, 0}}, {length, {1, 0, 0}}})});
}

/// "Fig" with a clip player (not playing by itself) over Body/Arm (rest (0, 1, 0)), Body/Eyes
/// (hidden) and Leg; `extra` adds components to Fig.
inline Value figureScene(Value clips, Value playerFields = Value::object(), Value extra = Value::array()) {
    Value fields = {{"clips", std::move(clips)}, {"playAutomatically", false}};
    for (auto& [k, v] : playerFields.items()) fields[k] = v;
    Value components = Value::array({{{"type", "ClipPlayer"}, {"fields", fields}}});
    for (auto& c : extra) components.push_back(c);
    return {{"objects",
             {{{"name", "Fig"},
               {"components", components},
               {"children",
                {{{"name", "Body"},
                  {"children",
                   {{{"name", "Arm"}, {"position", {0, 1, 0}}},
                    {{"name", "Eyes"}, {"active", false}}}}},
                 {{"name", "Leg"}}}}}}}};
}

/// A behaviour whose update runs a function set by the test (to act inside a frame), and whose
/// method "Check", callable by name, runs another.
class Cue : public ph::Behaviour {
public:
    std::function<void()> onUpdate;
    std::function<void()> onCheck;
    void methods(ph::MethodTable& m) override { m.add("Check", &Cue::check); }
    void update() override {
        if (onUpdate) onUpdate();
    }
    void check() {
        if (onCheck) onCheck();
    }
};

}  // namespace animtest
