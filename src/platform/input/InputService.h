#pragma once
#include <optional>

#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace ph {

/// The input service: owns the engine's pointer and back key, and the timed input script of a
/// headless run. Its step 2 comes after every other service's device events: the script's actions
/// of this moment, then the pointer state the frame reads. Add it after the services that feed
/// device events (it is the last in the engine's list).
class InputService : public Service {
public:
    InputService();
    ~InputService() override;

    [[nodiscard]] const char* name() const override { return "input"; }
    bool init(Engine& engine) override;
    void pollEvents() override;

    /// The pointer and back key the behaviours read.
    [[nodiscard]] Input& input() noexcept { return input_; }

    /// Plays a timed input script from the start of the run (headless runs).
    void setScript(InputScript script) { script_ = std::move(script); }
    [[nodiscard]] const std::optional<InputScript>& script() const noexcept { return script_; }

private:
    Engine* engine_ = nullptr;
    Input input_;
    std::optional<InputScript> script_;
};

}  // namespace ph
