/*
 * Turns the JSON description of a state machine into a StateGraph and looks names up in the
 * result. Parameters are read before layers because conditions store a parameter's index, and a
 * layer's state names are gathered before its states because transitions store the index of their
 * target. Parsing stops at the first fault: a helper returns false with a message in `error`,
 * callers on the way out put the place in front of it, and fromJson() returns nullptr, dropping
 * the half-built graph.
 */
#include "platform/anim/StateGraph.h"

#include <algorithm>
#include <set>

#include "platform/core/ContentReader.h"
#include "platform/core/Json.h"

namespace ph {
namespace {

bool checkKeys(const Value& j, std::initializer_list<std::string_view> allowed, const std::string& what,
               std::string& error) {
    return checkObjectKeys(j, allowed, "a " + what + " is a JSON object", "unknown " + what + " key \"%\"", error);
}

std::string keyPart(const char* key) { return std::string("\"") + key + "\""; }

// A key's value read by its type's getter; false with the located line in `error`.
template <class T>
bool readKey(const Value& j, const char* key, T& out, std::string& error) {
    // `j` is const, so a missing key cannot be added here; callers check that the key is present
    // first.
    return readContentValue(j[key], keyPart(key), out, error);
}

// A name that can stand in a full path "Layer.State".
bool isPathName(const std::string& s) { return !s.empty() && s.find('.') == std::string::npos; }

bool parseParameters(const Value& j, StateGraph& g, std::string& error) {
    if (!j.is_object()) {
        error = "\"parameters\" maps names to false/true (bools), numbers (floats) or \"trigger\"";
        return false;
    }
    for (auto& [name, v] : j.items()) {
        StateParameter p;
        p.name = name;
        const std::string where = "parameter \"" + name + "\"";
        if (v.is_boolean()) {
            p.type = StateParameter::Type::Bool;
            // All parameter kinds share one float for their starting value, so a bool becomes 1 or
            // 0.
            p.initial = v.get<bool>() ? 1.0f : 0.0f;
        } else if (v.is_number()) {
            p.type = StateParameter::Type::Float;
            if (!readContentValue(v, where, p.initial, error)) return false;
        } else if (v == "trigger") {
            // Content gives a trigger no starting value, so `initial` keeps its default.
            p.type = StateParameter::Type::Trigger;
        } else {
            error = where + " is false/true (a bool), a number (a float) or \"trigger\"";
            return false;
        }
        // The position in this list is the index that conditions keep, so the order must not
        // change once layers are parsed.
        g.parameters.push_back(p);
    }
    return true;
}

// Checks a condition against the type of the parameter it names, so the parameters must already be
// in `g`. The type decides which of "is", "above" and "below" may appear.
bool parseCondition(const Value& j, const StateGraph& g, StateCondition& c, std::string& error) {
    if (!j.is_object() || !j.contains("param")) {
        error = "a condition is {\"param\": NAME, ...}";
        return false;
    }
    if (!checkKeys(j, {"param", "is", "above", "below"}, "condition", error)) return false;
    std::string name;
    if (!readKey(j, "param", name, error)) return false;
    const int index = g.parameterIndex(name);
    if (index < 0) {
        error = "no parameter \"" + name + "\"";
        return false;
    }
    c.parameter = static_cast<uint32_t>(index);
    // Counts the tests present, each contains() adding 0 or 1. A float condition with both
    // "above": 1 and "below": 3 gives 2 and is refused below, so one condition holds one bound.
    const size_t tests = j.contains("is") + j.contains("above") + j.contains("below");
    switch (g.parameters[static_cast<size_t>(index)].type) {
        case StateParameter::Type::Trigger:
            if (tests != 0) {
                error = "trigger \"" + name + "\" is tested as {\"param\": \"" + name + "\"} alone";
                return false;
            }
            c.test = StateCondition::Test::Triggered;
            return true;
        case StateParameter::Type::Bool: {
            if (tests != 1 || !j.contains("is")) {
                error = "bool \"" + name + "\" is tested with \"is\": true or false";
                return false;
            }
            bool is = false;
            if (!readKey(j, "is", is, error)) return false;
            // The expected value is folded into the kind of test, which leaves `threshold` to
            // floats alone.
            c.test = is ? StateCondition::Test::IsTrue : StateCondition::Test::IsFalse;
            return true;
        }
        case StateParameter::Type::Float: {
            if (tests != 1 || j.contains("is")) {
                error = "float \"" + name + "\" is tested with \"above\" or \"below\" a number";
                return false;
            }
            // The check above left exactly one of the two keys, so if it is not "above" it must be
            // "below" and the read finds its key.
            const bool above = j.contains("above");
            if (!readKey(j, above ? "above" : "below", c.threshold, error)) return false;
            c.test = above ? StateCondition::Test::Above : StateCondition::Test::Below;
            return true;
        }
    }
    // Each case above returns, so this is reached only by a type outside the three.
    return false;
}

// Reads one transition within a layer. `stateNames` holds the names of all the layer's states, so
// the target may be a later state or the state itself, but not one in another layer.
bool parseTransition(const Value& j, const StateGraph& g, const std::vector<std::string>& stateNames,
                     StateTransition& t, std::string& error) {
    if (!j.is_object() || !j.contains("to")) {
        error = "a transition is {\"to\": STATE, \"when\": [...], \"exitTime\": LENGTHS}";
        return false;
    }
    if (!checkKeys(j, {"to", "when", "exitTime"}, "transition", error)) return false;
    std::string to;
    if (!readKey(j, "to", to, error)) return false;
    const auto found = std::find(stateNames.begin(), stateNames.end(), to);
    if (found == stateNames.end()) {
        error = "no state \"" + to + "\" in this layer";
        return false;
    }
    // Names are in the order of the layer's states, so the position found is the state's index:
    // with "Idle", "Run", the target "Run" is stored as 1.
    t.to = static_cast<uint32_t>(found - stateNames.begin());
    if (j.contains("exitTime")) {
        if (!readKey(j, "exitTime", t.exitTime, error)) return false;
        if (t.exitTime < 0.0f) {
            error = "\"exitTime\" is a number of state lengths, 0 or more";
            return false;
        }
        // A flag of its own, because 0 is a valid exit time. {"to": "Idle", "exitTime": 0} passes
        // the last check of this function, while {"to": "Idle", "when": []} does not.
        t.hasExitTime = true;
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

// Serves both a state's own transitions and the layer's "anyState" list; they differ only in the
// vector filled.
bool parseTransitions(const Value& j, const StateGraph& g, const std::vector<std::string>& stateNames,
                      std::vector<StateTransition>& out, std::string& error) {
    if (!j.is_array()) {
        error = "transitions are a list";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        StateTransition t;
        if (!parseTransition(j[i], g, stateNames, t, error)) {
            // Messages count from 1, so the entry at index 0 is reported as "transition 1".
            error = "transition " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        out.push_back(std::move(t));
    }
    return true;
}

bool parseState(const Value& j, AnimationAssets& assets, StateDef& s, std::string& error) {
    // "name" and "transitions" are allowed here but not read: readStateNames() takes the first and
    // parseLayer() passes the second to parseTransitions().
    if (!checkKeys(j, {"name", "clip", "motion", "speed", "length", "transitions"}, "state", error)) return false;
    // The sum counts how many of the three are present. None at all is accepted too.
    if (j.contains("clip") + j.contains("motion") + j.contains("length") > 1) {
        error = "a state has one of \"clip\", \"motion\" or \"length\"";
        return false;
    }
    if (j.contains("clip")) {
        if (!readKey(j, "clip", s.clip, error)) return false;
        // Only an empty name is refused; whether the player has such a clip is not checked at this
        // point.
        if (s.clip.empty()) {
            error = "\"clip\" names a clip of the clip player";
            return false;
        }
    }
    if (j.contains("motion")) {
        // Null has to be stopped here, since ClipRef::read() accepts it and would leave the motion
        // unset without an error.
        if (!j["motion"].is_string() && !j["motion"].is_object()) {
            error = "\"motion\" is a clip name or a clip object";
            return false;
        }
        if (!ClipRef::read(j["motion"], s.motion, assets, error)) return false;
    }
    if (j.contains("speed")) {
        if (!readKey(j, "speed", s.speed, error)) return false;
        // Speed may be 0, unlike "length" below, which must be above 0.
        if (s.speed < 0.0f) {
            error = "\"speed\" is a number, 0 or more";
            return false;
        }
    }
    if (j.contains("length")) {
        if (!readKey(j, "length", s.length, error)) return false;
        if (s.length <= 0.0f) {
            error = "\"length\" is a number of seconds above 0";
            return false;
        }
    }
    return true;
}

// The names of a layer's states, each one a name that can stand in a full path, none twice.
bool readStateNames(const Value& states, std::vector<std::string>& names, std::string& error) {
    // Fills `names` in list order, one entry for each state, so that an index into it is also an
    // index into the layer's states.
    for (size_t i = 0; i < states.size(); ++i) {
        const Value& sj = states[i];
        std::string name;
        if (!sj.is_object() || !sj.contains("name")) {
            error = "each state has a \"name\": a non-empty string without '.'";
            return false;
        }
        if (!readKey(sj, "name", name, error)) {
            error = "state " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        // A dot would make a path ambiguous, as findState() splits at the first one.
        if (!isPathName(name)) {
            error = "each state has a \"name\": a non-empty string without '.'";
            return false;
        }
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            error = "two states are named \"" + name + "\"";
            return false;
        }
        names.push_back(std::move(name));
    }
    return true;
}

bool parseLayer(const Value& j, size_t index, StateGraph& g, AnimationAssets& assets, StateLayer& layer,
                std::string& error) {
    if (!j.is_object()) {
        error = "a layer is {\"name\", \"default\", \"states\", \"anyState\"}";
        return false;
    }
    if (!checkKeys(j, {"name", "default", "states", "anyState"}, "layer", error)) return false;
    // Stands when the layer gives no name. Two unnamed layers therefore both become "Base", and
    // fromJson() refuses the second.
    layer.name = "Base";
    if (j.contains("name")) {
        if (!readKey(j, "name", layer.name, error)) {
            // The layer's name is not known yet, so the message gives its position, counted from
            // 1; later messages use the name.
            error = "layer " + std::to_string(index + 1) + ": " + error;
            return false;
        }
        if (!isPathName(layer.name)) {
            error = "a layer's \"name\" is a non-empty string without '.'";
            return false;
        }
    }
    const std::string where = "layer \"" + layer.name + "\": ";
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        error = where + "\"states\" is a list of at least one state";
        return false;
    }
    const Value& states = j["states"];
    std::vector<std::string> names;
    // All names are read before any state is parsed, so the first state can have a transition to
    // the last.
    if (!readStateNames(states, names, error)) {
        error = where + error;
        return false;
    }
    layer.states.resize(states.size());
    for (size_t i = 0; i < states.size(); ++i) {
        StateDef& s = layer.states[i];
        s.name = names[i];
        s.fullPath = layer.name + "." + s.name;
        // Prefixes nest from the outside in, giving for example: layer "Base": state "Run":
        // transition 2: no state "Jmp" in this layer.
        const std::string at = where + "state \"" + s.name + "\": ";
        // parseState() runs first and `||` stops at its failure, so `error` describes the first
        // fault found.
        if (!parseState(states[i], assets, s, error) ||
            (states[i].contains("transitions") &&
             !parseTransitions(states[i]["transitions"], g, names, s.transitions, error))) {
            error = at + error;
            return false;
        }
    }
    if (j.contains("anyState") && !parseTransitions(j["anyState"], g, names, layer.fromAnyState, error)) {
        error = where + "anyState: " + error;
        return false;
    }
    if (j.contains("default")) {
        std::string name;
        if (!readKey(j, "default", name, error)) {
            error = where + error;
            return false;
        }
        const auto found = std::find(names.begin(), names.end(), name);
        if (found == names.end()) {
            error = where + "\"default\" names none of its states";
            return false;
        }
        // Without a "default" key this line is skipped and the index keeps the value StateLayer
        // starts with.
        layer.defaultState = static_cast<uint32_t>(found - names.begin());
    }
    return true;
}

}  // namespace

// Builds the whole graph or returns nullptr with `error` set; a partly read graph is not handed
// out. `assets` is used to look up the clips that states name as their "motion".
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
    for (size_t i = 0; i < j["layers"].size(); ++i) {
        StateLayer layer;
        if (!parseLayer(j["layers"][i], i, *g, assets, layer, error)) return nullptr;
        // insert() reports false for a name already in the set. With layer names unique here and
        // state names unique within a layer, each full path such as "Base.Run" belongs to one
        // state.
        if (!layerNames.insert(layer.name).second) {
            error = "two layers are named \"" + layer.name + "\"";
            return nullptr;
        }
        g->layers.push_back(std::move(layer));
    }
    return g;
}

// Exact, case-sensitive match by linear search; -1 when there is no such parameter, which callers
// must test before using it as an index.
int StateGraph::parameterIndex(std::string_view name) const noexcept {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Accepts "Run" or "Base.Run". The second splits at index 4 into layer "Base" and state "Run", and
// other layers are skipped; a bare name takes the first layer, in order, that has such a state. On
// false, `layer` and `state` are left untouched.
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
