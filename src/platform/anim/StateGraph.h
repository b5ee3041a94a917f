#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ClipRef.h"
#include "platform/core/Value.h"

namespace ph {

class AnimationAssets;

/// A parameter of a state machine. Bools and triggers hold 0 or 1.
struct StateParameter {
    enum class Type : uint8_t { Bool, Trigger, Float };
    std::string name;
    Type type = Type::Bool;
    float initial = 0.0f;
};

/// One test on a parameter; a transition fires when all of its conditions hold.
struct StateCondition {
    enum class Test : uint8_t { IsTrue, IsFalse, Triggered, Above, Below };
    uint32_t parameter = 0;
    Test test = Test::IsTrue;
    float threshold = 0.0f;
};

/// A way out of a state: to another state of the same layer, when its conditions hold and (with
/// an exit time) once the state has run `exitTime` times its length.
struct StateTransition {
    uint32_t to = 0;
    bool hasExitTime = false;
    float exitTime = 1.0f;  ///< in lengths of the state being left
    std::vector<StateCondition> conditions;
};

/// A state: it may drive a clip of the clip player ("clip"), play its own keyframes ("motion"),
/// or do neither and last `length` seconds.
struct StateDef {
    std::string name;
    std::string fullPath;  ///< "Layer.State"
    std::string clip;      ///< a clip of the clip player, or ""
    ClipRef motion;        ///< the state's own keyframes, or unset
    float speed = 1.0f;
    float length = 1.0f;   ///< seconds at speed 1 when the state has neither clip nor motion
    std::vector<StateTransition> transitions;
};

struct StateLayer {
    std::string name;
    uint32_t defaultState = 0;
    std::vector<StateDef> states;
    std::vector<StateTransition> fromAnyState;  ///< tried after the current state's own
};

/// The definition of a state machine, parsed once and shared by every StateMachine that uses it
/// (see docs/animation.md for the format).
class StateGraph {
public:
    std::vector<StateParameter> parameters;
    std::vector<StateLayer> layers;

    /// Parses a state machine object; motions named by a clip name come from `assets`.
    /// nullptr with `error` set (one line, saying where) when it is bad.
    [[nodiscard]] static std::shared_ptr<StateGraph> fromJson(const Value& j, AnimationAssets& assets,
                                                              std::string& error);

    /// Index of a parameter, or -1.
    [[nodiscard]] int parameterIndex(std::string_view name) const noexcept;
    /// Finds a state by name (first layer that has it) or full path ("Base.Idle").
    [[nodiscard]] bool findState(std::string_view nameOrPath, size_t& layer, size_t& state) const noexcept;
};

}  // namespace ph
