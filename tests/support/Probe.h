/*
 * Provides a component that tests can place in a scene to see which callbacks the engine makes and
 * in what order. Callbacks and named methods pass through record(), which appends to the trace
 * shared by all Probes, so the order across objects shows too. Nothing here empties that trace.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Binding.h"
#include "platform/core/Fields.h"

namespace test {

/// The calls every Probe saw, as "name:callback", in order.
std::vector<std::string>& trace();

/// A behaviour that records its lifecycle and offers a few methods by name.
class Probe : public ph::Behaviour {
public:
    std::string label = "probe";
    int number = 0;
    float speed = 1.0f;
    bool flag = false;
    glm::vec3 offset{0.0f};
    ph::Color tint;
    std::vector<int> list;
    ph::Handle<ph::GameObject> target;
    ph::Handle<Probe> other;
    std::vector<ph::Handle<ph::GameObject>> targets;
    ph::Binding onPress;
    int pings = 0;
    std::string lastArg;
    bool throwInUpdate = false;

    // These names link scene data to the members. The counters and switches left out, such as
    // pings and throwInUpdate, are reached from test code directly.
    void fields(ph::Fields& f) override {
        f("label", label)("number", number)("speed", speed)("flag", flag)("offset", offset)("tint", tint);
        f("list", list)("target", target)("other", other)("targets", targets)("onPress", onPress);
    }
    void methods(ph::MethodTable& m) override {
        m.add("Ping", &Probe::Ping).add("Say", &Probe::Say).add("Count", &Probe::Count);
    }
    void Ping() { ++pings; record("Ping"); }
    void Say(std::string s) { lastArg = s; record("Say " + s); }
    void Count(int n) { number += n; record("Count"); }

    void awake() override { record("awake"); }
    void onEnable() override { record("onEnable"); }
    void start() override { record("start"); }
    void update() override {
        // Recorded before the throw, so the trace shows the failing update as well.
        record("update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void fixedUpdate() override { record("fixedUpdate"); }
    void onGUI() override { record("onGUI"); }
    void onDisable() override { record("onDisable"); }
    void onDestroy() override { record("onDestroy"); }
    void onApplicationPause(bool p) override { record(p ? "pause" : "resume"); }

    // Turning this off drops only the repeating callbacks, keeping long runs readable.
    bool recordUpdates = true;
    // A Probe labelled "a" that is told to Say "hi" adds "a:Say hi".
    void record(const std::string& what) {
        if (!recordUpdates && (what == "update" || what == "fixedUpdate" || what == "onGUI")) return;
        trace().push_back(label + ":" + what);
    }
};

/// Registers Probe under "Probe" (once).
void registerProbe();

}  // namespace test
