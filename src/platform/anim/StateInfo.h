#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/StateGraph.h"

namespace ph {

/// A snapshot of a layer's current state: its name, full path ("Base.BirdFlying") and progress.
/// It stays valid after the state machine moves on or is destroyed.
class StateInfo {
public:
    StateInfo() = default;

    /// The state's name ("" when the machine has no state).
    [[nodiscard]] const std::string& name() const noexcept;
    /// "Layer.State" ("" when the machine has no state).
    [[nodiscard]] const std::string& fullPath() const noexcept;
    /// True when `nameOrPath` is the state's name or its full path.
    [[nodiscard]] bool isName(std::string_view nameOrPath) const noexcept;
    /// Time in the state over its length (past 1 once the state has run its length).
    [[nodiscard]] float normalizedTime() const noexcept { return normalizedTime_; }
    /// The state's length in seconds at speed 1.
    [[nodiscard]] float length() const noexcept { return length_; }
    [[nodiscard]] bool valid() const noexcept { return state_ != nullptr; }

private:
    friend class StateMachine;
    std::shared_ptr<const StateGraph> graph_;  // keeps state_ alive
    const StateDef* state_ = nullptr;
    float normalizedTime_ = 0.0f;
    float length_ = 0.0f;
};

}  // namespace ph
