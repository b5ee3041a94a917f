#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatedRig.h"
#include "platform/anim/StateGraph.h"
#include "platform/anim/StateInfo.h"
#include "platform/core/Behaviour.h"

namespace ph {

class ClipPlayer;
class StateMachine;

/// The "machine" field: the name of a state machine file (assets/machines/NAME.json) or a state
/// machine object. Checked once the tree is built: the clips its states drive exist on the clip
/// player of the object or a parent, and its motions' tracks find their objects.
struct MachineRef {
    StateMachine* owner = nullptr;
    std::shared_ptr<const StateGraph> graph;
    std::shared_ptr<const Value> source;  ///< what it was read from (none: null)
};

/// An animation state machine: layers of named states ("Base.Idle"), parameters (bools,
/// triggers, floats) and transitions on them or after a state's length. A state may drive a
/// clip of the clip player on this object or a parent, or play its own keyframes.
/// play(state) switches at once, so the current state reads right in the same frame; the
/// animation service advances time and follows transitions once a frame (frame step 7, before
/// the clip players), at most one transition per layer and frame. A clip a state starts runs at
/// the clip's own speed times the machine's speed times the state's speed.
class StateMachine : public Behaviour {
public:
    StateMachine() = default;
    ~StateMachine() override;

    void fields(Fields& f) override;
    void methods(MethodTable& m) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    /// Enters a state (its name, or "Layer.State") from its start, now. A state the machine lacks
    /// writes one log line, returns false and changes nothing.
    bool play(const std::string& state);

    // Parameters. A name the machine lacks, or one of another type, writes one log line and
    // changes nothing (getters then answer false or 0).
    bool setBool(const std::string& name, bool value);
    [[nodiscard]] bool getBool(const std::string& name) const;
    /// Sets a trigger: it stays set until a transition that tests it fires, which resets it.
    bool setTrigger(const std::string& name);
    bool resetTrigger(const std::string& name);
    bool setFloat(const std::string& name, float value);
    [[nodiscard]] float getFloat(const std::string& name) const;

    /// Playback speed factor of every layer (1 as authored). Negative values log and are ignored.
    [[nodiscard]] float speed() const noexcept { return speed_; }
    void setSpeed(float s);

    /// The current state of a layer (layer 0 by default); an invalid info without a machine.
    [[nodiscard]] StateInfo currentState(size_t layer = 0) const;
    [[nodiscard]] size_t layerCount() const noexcept { return layers_.size(); }
    [[nodiscard]] bool hasState(const std::string& nameOrPath) const;
    [[nodiscard]] bool hasParameter(const std::string& name) const;
    [[nodiscard]] const std::shared_ptr<const StateGraph>& graph() const noexcept { return machine_.graph; }
    /// Uses a state machine made in code (before awake, or it is bound at once).
    void setGraph(std::shared_ptr<const StateGraph> graph);

    /// Frame step 7, called by the animation service: advances every layer by `dt` scaled
    /// seconds, follows at most one transition per layer and poses the state's own keyframes.
    void stepFrame(float dt);

private:
    friend class AnimationService;
    friend struct FieldTraits<MachineRef>;
    struct LayerRun {
        int state = -1;
        double time = 0.0;         // state seconds at speed 1 since it was entered
        uint64_t enteredFrame = 0;  // time counts from the frame after this one
        int drivenClip = -1;        // the clip player's clip this state started
        bool pendingEntry = false;  // the default state's clip has yet to start
        bool restPending = false;
    };

    void resetRuntime();
    void bindMotions();
    void enter(size_t layer, int state);
    [[nodiscard]] const StateDef& stateDef(size_t layer, int state) const;
    [[nodiscard]] float stateLength(size_t layer, int state) const;
    [[nodiscard]] double rate(size_t layer) const;
    [[nodiscard]] const StateTransition* readyTransition(size_t layer) const;
    [[nodiscard]] bool holds(const StateCondition& c) const;
    void sampleMotion(size_t layer);
    [[nodiscard]] int parameter(const std::string& name, StateParameter::Type type, const char* use) const;

    void playNamed(std::string state) { play(state); }
    void triggerNamed(std::string name) { setTrigger(name); }

    MachineRef machine_;
    std::vector<float> values_;
    std::vector<LayerRun> layers_;
    std::vector<AnimatedRig> rigs_;                // one per layer, for the states' own keyframes
    std::vector<std::vector<int>> motionSlots_;    // [layer][state]: rig slot or -1
    Handle<ClipPlayer> player_;
    float speed_ = 1.0f;
    bool bound_ = false;
    int32_t serviceSlot_ = -1;
};

template <>
struct FieldTraits<MachineRef> {
    static void read(const Value& v, MachineRef& out, FieldReadContext& ctx);
    static void write(const MachineRef& m, Value& out, FieldWriteContext&);
};

}  // namespace ph
