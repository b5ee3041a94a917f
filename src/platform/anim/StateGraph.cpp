#include "platform/anim/StateGraph.h"

#include <cmath>
#include <set>

#include "platform/core/ContentReader.h"
#include "platform/core/Json.h"

namespace ph {
namespace {

bool isFiniteNumber(const Value& v) { return v.is_number() && std::isfinite(v.get<double>()); }

bool checkKeys(const Value& j, std::initializer_list<std::string_view> allowed, const std::string& what,
               std::string& error) {
    return checkObjectKeys(j, allowed, "a " + what + " is a JSON object", "unknown " + what + " key \"%\"", error);
}

// A name that can stand in a full path "Layer.State".
bool isPathName(const Value& v) {
    return v.is_string() && !v.get<std::string>().empty() && v.get<std::string>().find('.') == std::string::npos;
}

bool parseParameters(const Value& j, StateGraph& g, std::string& error) {
    if (!j.is_object()) {
        error = "\"parameters\" maps names to false/true (bools), numbers (floats) or \"trigger\"";
        return false;
    }
    for (auto& [name, v] : j.items()) {
        StateParameter p;
        p.name = name;
        if (v.is_boolean()) {
            p.type = StateParameter::Type::Bool;
            p.initial = v.get<bool>() ? 1.0f : 0.0f;
        } else if (isFiniteNumber(v)) {
            p.type = StateParameter::Type::Float;
            p.initial = v.get<float>();
        } else if (v == "trigger") {
            p.type = StateParameter::Type::Trigger;
        } else {
            error = "parameter \"" + name + "\" is false/true (a bool), a number (a float) or \"trigger\"";
            return false;
        }
        g.parameters.push_back(p);
    }
    return true;
}

bool parseCondition(const Value& j, const StateGraph& g, StateCondition& c, std::string& error) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string()) {
        error = "a condition is {\"param\": NAME, ...}";
        return false;
    }
    if (!checkKeys(j, {"param", "is", "above", "below"}, "condition", error)) return false;
    const std::string name = j["param"].get<std::string>();
    const int index = g.parameterIndex(name);
    if (index < 0) {
        error = "no parameter \"" + name + "\"";
        return false;
    }
    c.parameter = static_cast<uint32_t>(index);
    const size_t tests = j.contains("is") + j.contains("above") + j.contains("below");
    switch (g.parameters[static_cast<size_t>(index)].type) {
        case StateParameter::Type::Trigger:
            if (tests != 0) {
                error = "trigger \"" + name + "\" is tested as {\"param\": \"" + name + "\"} alone";
                return false;
            }
            c.test = StateCondition::Test::Triggered;
            return true;
        case StateParameter::Type::Bool:
            if (tests != 1 || !j.contains("is") || !j["is"].is_boolean()) {
                error = "bool \"" + name + "\" is tested with \"is\": true or false";
                return false;
            }
            c.test = j["is"].get<bool>() ? StateCondition::Test::IsTrue : StateCondition::Test::IsFalse;
            return true;
        case StateParameter::Type::Float: {
            const char* key = j.contains("above") ? "above" : "below";
            if (tests != 1 || j.contains("is") || !isFiniteNumber(j[key])) {
                error = "float \"" + name + "\" is tested with \"above\" or \"below\" a number";
                return false;
            }
            c.test = j.contains("above") ? StateCondition::Test::Above : StateCondition::Test::Below;
            c.threshold = j[key].get<float>();
            return true;
        }
    }
    return false;
}

bool parseTransition(const Value& j, const StateGraph& g, const Value& statesJson, StateTransition& t,
                     std::string& error) {
    if (!j.is_object() || !j.contains("to") || !j["to"].is_string()) {
        error = "a transition is {\"to\": STATE, \"when\": [...], \"exitTime\": LENGTHS}";
        return false;
    }
    if (!checkKeys(j, {"to", "when", "exitTime"}, "transition", error)) return false;
    const std::string to = j["to"].get<std::string>();
    bool found = false;
    for (size_t i = 0; i < statesJson.size() && !found; ++i)
        if (statesJson[i].value("name", std::string()) == to) {
            t.to = static_cast<uint32_t>(i);
            found = true;
        }
    if (!found) {
        error = "no state \"" + to + "\" in this layer";
        return false;
    }
    if (j.contains("exitTime")) {
        if (!isFiniteNumber(j["exitTime"]) || j["exitTime"].get<float>() < 0.0f) {
            error = "\"exitTime\" is a number of state lengths, 0 or more";
            return false;
        }
        t.hasExitTime = true;
        t.exitTime = j["exitTime"].get<float>();
    }
    if (j.contains("when")) {
        if (!j["when"].is_array()) {
            error = "\"when\" is a list of conditions";
            return false;
        }
        for (auto& cj : j["when"]) {
            StateCondition c;
            if (!parseCondition(cj, g, c, error)) return false;
            t.conditions.push_back(c);
        }
    }
    if (!t.hasExitTime && t.conditions.empty()) {
        // It would fire every frame.
        error = "a transition needs an \"exitTime\" or conditions in \"when\"";
        return false;
    }
    return true;
}

bool parseTransitions(const Value& j, const StateGraph& g, const Value& statesJson,
                      std::vector<StateTransition>& out, std::string& error) {
    if (!j.is_array()) {
        error = "transitions are a list";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        StateTransition t;
        if (!parseTransition(j[i], g, statesJson, t, error)) {
            error = "transition " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool parseState(const Value& j, AnimationAssets& assets, StateDef& s, std::string& error) {
    if (!checkKeys(j, {"name", "clip", "motion", "speed", "length", "transitions"}, "state", error)) return false;
    if (j.contains("clip") + j.contains("motion") + j.contains("length") > 1) {
        error = "a state has one of \"clip\", \"motion\" or \"length\"";
        return false;
    }
    if (j.contains("clip")) {
        if (!j["clip"].is_string() || j["clip"].get<std::string>().empty()) {
            error = "\"clip\" names a clip of the clip player";
            return false;
        }
        s.clip = j["clip"].get<std::string>();
    }
    if (j.contains("motion")) {
        if (!j["motion"].is_string() && !j["motion"].is_object()) {
            error = "\"motion\" is a clip name or a clip object";
            return false;
        }
        if (!ClipRef::read(j["motion"], s.motion, assets, error)) return false;
    }
    if (j.contains("speed")) {
        if (!isFiniteNumber(j["speed"]) || j["speed"].get<float>() < 0.0f) {
            error = "\"speed\" is a number, 0 or more";
            return false;
        }
        s.speed = j["speed"].get<float>();
    }
    if (j.contains("length")) {
        if (!isFiniteNumber(j["length"]) || j["length"].get<float>() <= 0.0f) {
            error = "\"length\" is a number of seconds above 0";
            return false;
        }
        s.length = j["length"].get<float>();
    }
    return true;
}

bool parseLayer(const Value& j, StateGraph& g, AnimationAssets& assets, StateLayer& layer, std::string& error) {
    if (!j.is_object()) {
        error = "a layer is {\"name\", \"default\", \"states\", \"anyState\"}";
        return false;
    }
    if (!checkKeys(j, {"name", "default", "states", "anyState"}, "layer", error)) return false;
    if (j.contains("name") && !isPathName(j["name"])) {
        error = "a layer's \"name\" is a non-empty string without '.'";
        return false;
    }
    layer.name = j.value("name", std::string("Base"));
    const std::string where = "layer \"" + layer.name + "\": ";
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        error = where + "\"states\" is a list of at least one state";
        return false;
    }
    const Value& states = j["states"];
    std::set<std::string> names;
    for (auto& sj : states) {
        if (!sj.is_object() || !isPathName(sj.value("name", Value()))) {
            error = where + "each state has a \"name\": a non-empty string without '.'";
            return false;
        }
        if (!names.insert(sj["name"].get<std::string>()).second) {
            error = where + "two states are named \"" + sj["name"].get<std::string>() + "\"";
            return false;
        }
    }
    layer.states.resize(states.size());
    for (size_t i = 0; i < states.size(); ++i) {
        StateDef& s = layer.states[i];
        s.name = states[i]["name"].get<std::string>();
        s.fullPath = layer.name + "." + s.name;
        const std::string at = where + "state \"" + s.name + "\": ";
        if (!parseState(states[i], assets, s, error) ||
            (states[i].contains("transitions") &&
             !parseTransitions(states[i]["transitions"], g, states, s.transitions, error))) {
            error = at + error;
            return false;
        }
    }
    if (j.contains("anyState") && !parseTransitions(j["anyState"], g, states, layer.fromAnyState, error)) {
        error = where + "anyState: " + error;
        return false;
    }
    if (j.contains("default")) {
        const Value& d = j["default"];
        bool found = false;
        for (size_t i = 0; i < layer.states.size() && !found; ++i)
            if (d.is_string() && layer.states[i].name == d.get<std::string>()) {
                layer.defaultState = static_cast<uint32_t>(i);
                found = true;
            }
        if (!found) {
            error = where + "\"default\" names none of its states";
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<StateGraph> StateGraph::fromJson(const Value& j, AnimationAssets& assets, std::string& error) {
    if (!j.is_object()) {
        error = "a state machine is {\"parameters\": {...}, \"layers\": [...]}";
        return nullptr;
    }
    if (!checkKeys(j, {"parameters", "layers"}, "state machine", error)) return nullptr;
    auto g = std::make_shared<StateGraph>();
    if (j.contains("parameters") && !parseParameters(j["parameters"], *g, error)) return nullptr;
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
        error = "\"layers\" is a list of at least one layer";
        return nullptr;
    }
    std::set<std::string> layerNames;
    for (auto& lj : j["layers"]) {
        StateLayer layer;
        if (!parseLayer(lj, *g, assets, layer, error)) return nullptr;
        if (!layerNames.insert(layer.name).second) {
            error = "two layers are named \"" + layer.name + "\"";
            return nullptr;
        }
        g->layers.push_back(std::move(layer));
    }
    return g;
}

int StateGraph::parameterIndex(std::string_view name) const noexcept {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

bool StateGraph::findState(std::string_view nameOrPath, size_t& layer, size_t& state) const noexcept {
    const size_t dot = nameOrPath.find('.');
    const std::string_view layerName = dot == std::string_view::npos ? std::string_view() : nameOrPath.substr(0, dot);
    const std::string_view stateName = dot == std::string_view::npos ? nameOrPath : nameOrPath.substr(dot + 1);
    for (size_t l = 0; l < layers.size(); ++l) {
        if (dot != std::string_view::npos && layers[l].name != layerName) continue;
        for (size_t s = 0; s < layers[l].states.size(); ++s)
            if (layers[l].states[s].name == stateName) {
                layer = l;
                state = s;
                return true;
            }
    }
    return false;
}

}  // namespace ph
