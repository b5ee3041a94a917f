/*
 * Runs a shared graph with per-object data: parameter values, one LayerRun per layer, and rigs
 * that pose the states' own keyframes. A new graph resets values and layers; bindMotions, run from
 * awake or a later setGraph, builds the rigs. Each stepFrame then takes a layer through time,
 * transition and pose. play and transitions both go through enter, so they start a state alike.
 * Parameters are stored as floats whatever their type, at their index in the graph.
 */
#include "platform/anim/StateMachine.h"

#include <cmath>

#include "platform/anim/AnimationService.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/DeferredCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"

namespace ph {
namespace {
// Frame times are floats: a state this close to its exit time has reached it.
constexpr double kExitSlack = 1e-5;

const char* parameterTypeName(StateParameter::Type t) {
    switch (t) {
        case StateParameter::Type::Bool: return "bool";
        case StateParameter::Type::Trigger: return "trigger";
        case StateParameter::Type::Float: return "float";
    }
    return "?";
}
}  // namespace

StateMachine::~StateMachine() {
    if (serviceSlot_ >= 0)
        if (AnimationService* anim = service<AnimationService>()) anim->remove(*this);
}

void StateMachine::fields(Fields& f) {
    // Set before the field is visited: the reader of MachineRef needs the owner to reset the run
    // state and to schedule its checks.
    machine_.owner = this;
    f("machine", machine_);
}

void StateMachine::methods(MethodTable& m) {
    m.add("Play", &StateMachine::playNamed).add("SetTrigger", &StateMachine::triggerNamed);
}

void StateMachine::awake() {
    player_ = Handle<ClipPlayer>(gameObject().getComponentInParent<ClipPlayer>());
    bindMotions();
}

void StateMachine::onEnable() {
    if (AnimationService* anim = service<AnimationService>()) anim->add(*this);
}

void StateMachine::onDisable() {
    if (AnimationService* anim = service<AnimationService>()) anim->remove(*this);
}

// Clearing the source makes the field write as null, since this graph came from code. Before awake
// only the run state is rebuilt, and awake binds the motions.
void StateMachine::setGraph(std::shared_ptr<const StateGraph> graph) {
    machine_.graph = std::move(graph);
    machine_.source = nullptr;
    resetRuntime();
    if (awoken()) bindMotions();
}

// Puts each layer in its default state without starting a clip: pendingEntry leaves that to the
// first stepFrame. With no graph both lists stay empty.
void StateMachine::resetRuntime() {
    values_.clear();
    layers_.clear();
    const StateGraph* g = machine_.graph.get();
    if (!g) return;
    for (const StateParameter& p : g->parameters) values_.push_back(p.initial);
    for (const StateLayer& l : g->layers) {
        LayerRun run;
        run.state = static_cast<int>(l.defaultState);
        run.enteredFrame = Time::frameCount();
        run.pendingEntry = true;
        layers_.push_back(run);
    }
}

// Maps each state to a slot in its layer's rig, or -1 without keyframes. The table must match the
// graph's layers and states, because sampleMotion indexes it unchecked.
void StateMachine::bindMotions() {
    rigs_.clear();
    motionSlots_.clear();
    if (const StateGraph* g = machine_.graph.get()) {
        rigs_.resize(g->layers.size());
        for (size_t l = 0; l < g->layers.size(); ++l) {
            std::vector<int> slots;
            for (const StateDef& s : g->layers[l].states)
                slots.push_back(s.motion ? static_cast<int>(rigs_[l].add(gameObject(), s.motion.clip())) : -1);
            motionSlots_.push_back(std::move(slots));
        }
    }
    bound_ = true;
}

// Needs a graph and indices in range; neither is checked here.
const StateDef& StateMachine::stateDef(size_t layer, int state) const {
    return machine_.graph->layers[layer].states[static_cast<size_t>(state)];
}

// Only the layer that owns the state changes; the others run on and parameters keep their values.
// Playing the current state restarts it.
bool StateMachine::play(const std::string& state) {
    size_t layer = 0, index = 0;
    if (!machine_.graph || !machine_.graph->findState(state, layer, index)) {
        Engine::get().log().debug("StateMachine on " + gameObject().path() + " has no state \"" + state + "\"");
        return false;
    }
    enter(layer, static_cast<int>(index));
    return true;
}

// The run is fully updated before the clip is looked up, so a missing player or clip still leaves
// the layer in the new state, with drivenClip at -1.
void StateMachine::enter(size_t layer, int state) {
    LayerRun& run = layers_[layer];
    // A clip the old state started keeps its pace until it is started again: it may be in its
    // last frame, which the clip player has yet to advance.
    run.drivenClip = -1;
    run.state = state;
    run.time = 0.0;
    run.enteredFrame = Time::frameCount();
    // Cleared so that a state played before the first step is not entered again by stepFrame,
    // which would start its clip twice.
    run.pendingEntry = false;
    run.restPending = true;
    const StateDef& s = stateDef(layer, state);
    if (s.clip.empty()) return;
    ClipPlayer* p = player_.get();
    const int clip = p ? p->indexOf(s.clip) : -1;
    if (clip < 0) {
        Engine::get().log().debug("StateMachine on " + gameObject().path() + ": state \"" + s.fullPath +
                                  "\" finds no clip \"" + s.clip + "\" to play");
        return;
    }
    // Machine speed 2 and state speed 0.5 pass 1 here; the clip's own speed is not included and
    // joins in rate().
    p->startClip(clip, speed_ * s.speed);
    run.drivenClip = clip;
}

// Prefers the clip, then the keyframes, then the fixed length. A state whose clip cannot be found
// falls through to the next choice.
float StateMachine::stateLength(size_t layer, int state) const {
    const StateDef& s = stateDef(layer, state);
    if (!s.clip.empty())
        if (const ClipPlayer* p = player_.get())
            if (const ClipState* c = p->clip(s.clip)) return c->length();
    if (s.motion) return s.motion.length();
    return s.length;
}

// State seconds gained per second of dt: machine speed 2, state speed 0.5 and clip speed 3 give 3.
// The clip counts only if this state actually started it.
double StateMachine::rate(size_t layer) const {
    const LayerRun& run = layers_[layer];
    double r = static_cast<double>(speed_) * stateDef(layer, run.state).speed;
    if (run.drivenClip >= 0)
        if (const ClipPlayer* p = player_.get()) r *= p->clips()[static_cast<size_t>(run.drivenClip)].speed();
    return r;
}

// Above and Below are strict, so a value equal to the threshold meets neither. Triggered reads
// like IsTrue; the difference is that stepFrame clears the parameter afterwards.
bool StateMachine::holds(const StateCondition& c) const {
    const float v = values_[c.parameter];
    switch (c.test) {
        case StateCondition::Test::IsTrue:
        case StateCondition::Test::Triggered: return v != 0.0f;
        case StateCondition::Test::IsFalse: return v == 0.0f;
        case StateCondition::Test::Above: return v > c.threshold;
        case StateCondition::Test::Below: return v < c.threshold;
    }
    return false;
}

// The first ready transition in list order wins. The result points into the graph, so it stays
// usable only while the graph is held.
const StateTransition* StateMachine::readyTransition(size_t layer) const {
    const LayerRun& run = layers_[layer];
    const double length = stateLength(layer, run.state);
    auto ready = [&](const StateTransition& t) {
        // An exit time of 0.75 in a 2 second state opens at 1.5 seconds. Time is not wrapped for
        // loops, so the gate stays open while the conditions are awaited.
        if (t.hasExitTime && run.time < t.exitTime * length - kExitSlack) return false;
        for (const StateCondition& c : t.conditions)
            if (!holds(c)) return false;
        return true;
    };
    for (const StateTransition& t : stateDef(layer, run.state).transitions)
        if (ready(t)) return &t;
    // Any-state transitions never re-enter the current state (they would restart it every frame).
    for (const StateTransition& t : machine_.graph->layers[layer].fromAnyState)
        if (static_cast<int>(t.to) != run.state && ready(t)) return &t;
    return nullptr;
}

void StateMachine::sampleMotion(size_t layer) {
    LayerRun& run = layers_[layer];
    const int slot = motionSlots_[layer][static_cast<size_t>(run.state)];
    if (run.restPending) {
        // A state without keyframes passes slotCount(), which matches no slot, so none is
        // excepted.
        rigs_[layer].restExcept(slot >= 0 ? static_cast<size_t>(slot) : rigs_[layer].slotCount());
        run.restPending = false;
    }
    if (slot < 0) return;
    const Clip& c = *stateDef(layer, run.state).motion.clip();
    // State time runs on past the clip's length: 2.5 seconds into a 1 second clip samples at 0.5
    // when looping, and at 1 otherwise.
    const double t = c.wrap == WrapMode::Loop ? std::fmod(run.time, static_cast<double>(c.length))
                                              : std::min(run.time, static_cast<double>(c.length));
    rigs_[layer].sample(static_cast<size_t>(slot), static_cast<float>(t));
}

void StateMachine::stepFrame(float dt) {
    if (!machine_.graph || !bound_) return;
    const uint64_t frame = Time::frameCount();
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRun& run = layers_[l];
        if (run.state < 0) continue;
        if (run.pendingEntry) enter(l, run.state);
        // The frame of entry adds no time, so a state entered by play earlier in this frame is
        // first posed at its start.
        if (run.enteredFrame != frame) run.time += static_cast<double>(dt) * rate(l);
        if (const StateTransition* t = readyTransition(l)) {
            // Values are shared by all layers, so when two layers wait on the same trigger, the
            // one with the lower index takes it. This runs before enter, while the other condition
            // kinds keep their values.
            for (const StateCondition& c : t->conditions)
                if (c.test == StateCondition::Test::Triggered) values_[c.parameter] = 0.0f;  // consumed
            enter(l, static_cast<int>(t->to));
        }
        // Comes after the transition so that the new state is posed in this same frame, at time 0.
        sampleMotion(l);
    }
}

// ---- Parameters.

int StateMachine::parameter(const std::string& name, StateParameter::Type type, const char* use) const {
    // Common gate of the setters and getters: an index comes back only if the name exists with the
    // wanted type. Having no graph counts as an unknown name, and callers must test for -1 before
    // indexing values_.
    const int i = machine_.graph ? machine_.graph->parameterIndex(name) : -1;
    if (i < 0) {
        Engine::get().log().debug("StateMachine on " + gameObject().path() + " has no parameter \"" + name + "\"");
        return -1;
    }
    const StateParameter::Type actual = machine_.graph->parameters[static_cast<size_t>(i)].type;
    if (actual != type) {
        Engine::get().log().debug("StateMachine on " + gameObject().path() + ": \"" + name + "\" is a " +
                                  parameterTypeName(actual) + ", not a " + parameterTypeName(type) + " to " + use);
        return -1;
    }
    return i;
}

bool StateMachine::setBool(const std::string& name, bool value) {
    const int i = parameter(name, StateParameter::Type::Bool, "set");
    if (i < 0) return false;
    values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
    return true;
}

bool StateMachine::getBool(const std::string& name) const {
    const int i = parameter(name, StateParameter::Type::Bool, "read");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}

bool StateMachine::setTrigger(const std::string& name) {
    const int i = parameter(name, StateParameter::Type::Trigger, "set");
    if (i < 0) return false;
    // A flag, not a count: setting it twice before a transition consumes it still fires only once.
    values_[static_cast<size_t>(i)] = 1.0f;
    return true;
}

bool StateMachine::resetTrigger(const std::string& name) {
    const int i = parameter(name, StateParameter::Type::Trigger, "reset");
    if (i < 0) return false;
    values_[static_cast<size_t>(i)] = 0.0f;
    return true;
}

bool StateMachine::setFloat(const std::string& name, float value) {
    const int i = parameter(name, StateParameter::Type::Float, "set");
    if (i < 0) return false;
    // NaN would fail both Above and Below, and an infinity would pass one of them for every finite
    // threshold.
    if (!std::isfinite(value)) {
        Engine::get().log().debug("StateMachine on " + gameObject().path() + ": \"" + name + "\" cannot be " +
                                  std::to_string(value));
        return false;
    }
    values_[static_cast<size_t>(i)] = value;
    return true;
}

float StateMachine::getFloat(const std::string& name) const {
    const int i = parameter(name, StateParameter::Type::Float, "read");
    return i < 0 ? 0.0f : values_[static_cast<size_t>(i)];
}

void StateMachine::setSpeed(float s) {
    // Zero is accepted and holds state time still; NaN and infinities are refused along with
    // negatives.
    if (!std::isfinite(s) || s < 0.0f) {
        Engine::get().log().debug("StateMachine on " + gameObject().path() + " cannot run at speed " +
                                  std::to_string(s));
        return;
    }
    speed_ = s;
    ClipPlayer* p = player_.get();
    if (!p) return;
    // Running clips were given the old product when they started, so they need the new one. Other
    // layers need nothing, as rate() reads speed_ each frame.
    for (size_t l = 0; l < layers_.size(); ++l)
        if (layers_[l].drivenClip >= 0) p->setDrive(layers_[l].drivenClip, speed_ * stateDef(l, layers_[l].state).speed);
}

StateInfo StateMachine::currentState(size_t layer) const {
    StateInfo info;
    if (!machine_.graph) return info;
    if (layer >= layers_.size()) {
        Engine::get().log().debug("StateMachine on " + gameObject().path() + " has no layer " + std::to_string(layer));
        return info;
    }
    const LayerRun& run = layers_[layer];
    info.graph_ = machine_.graph;
    info.state_ = &stateDef(layer, run.state);
    info.length_ = stateLength(layer, run.state);
    // Not wrapped: 3 seconds into a 2 second state reads 1.5.
    info.normalizedTime_ = static_cast<float>(run.time / info.length_);
    return info;
}

bool StateMachine::hasState(const std::string& nameOrPath) const {
    size_t l = 0, s = 0;
    return machine_.graph && machine_.graph->findState(nameOrPath, l, s);
}

// Unlike the getters, a miss here writes no log line.
bool StateMachine::hasParameter(const std::string& name) const {
    return machine_.graph && machine_.graph->parameterIndex(name) >= 0;
}

// ---- Content.

void FieldTraits<MachineRef>::write(const MachineRef& m, Value& out, FieldWriteContext&) {
    // Writing back the original value keeps a name a name and an object an object.
    if (m.source) out = *m.source;
    else out = nullptr;
}

void FieldTraits<MachineRef>::read(const Value& v, MachineRef& out, FieldReadContext& ctx) {
    AnimationService* anim = service<AnimationService>();
    if (!anim) return ctx.error("state machines are read by the animation service, which is not running");
    std::string error;
    std::shared_ptr<const StateGraph> graph;
    if (v.is_string()) graph = anim->assets().machine(v.get<std::string>(), error);
    else if (v.is_object()) graph = StateGraph::fromJson(v, anim->assets(), error);
    else error = "a state machine is a machine name or a machine object";
    // Returning before `out` is touched leaves the previous machine in place when the new one is
    // bad.
    if (!graph) return ctx.error(error);
    out.graph = std::move(graph);
    out.source = std::make_shared<const Value>(v);
    if (!out.owner) return;
    out.owner->resetRuntime();
    // Waits for the tree because the player may sit on a parent and the tracks name objects below
    // this one. The lambda holds `out` and `ctx` by reference, so both must outlive the wait.
    checkOnceBuilt(ctx, out.owner->gameObject(), [&out, &ctx](GameObject& self) {
        const ClipPlayer* player = self.getComponentInParent<ClipPlayer>();
        for (const StateLayer& layer : out.graph->layers)
            for (const StateDef& s : layer.states) {
                if (!s.clip.empty() && !player)
                    ctx.error("state \"" + s.fullPath + "\" drives the clip \"" + s.clip + "\", but no clip player is on " +
                              self.name() + " or above it");
                else if (!s.clip.empty() && !player->has(s.clip))
                    ctx.error("state \"" + s.fullPath + "\" drives the clip \"" + s.clip + "\", which the clip player on " +
                              player->gameObject().name() + " lacks");
                // States without keyframes have no tracks to check; for the others at most one
                // missing path is reported per state.
                if (!s.motion) continue;
                const std::string missing = AnimatedRig::missingPath(self, *s.motion.clip());
                if (!missing.empty())
                    ctx.error("state \"" + s.fullPath + "\" has a track on \"" + missing + "\", which is not under " +
                              self.name());
            }
    });
}

}  // namespace ph
