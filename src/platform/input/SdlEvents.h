#pragma once
#include "platform/core/Service.h"

namespace ph {

/// Reads SDL's event queue once a frame and feeds the pointer, touch and back key to Input.
/// Escape, Backspace and the Android back key are the back key; minimising the window pauses
/// the game and restoring it resumes; closing the window quits.
class SdlEvents final : public Service {
public:
    [[nodiscard]] const char* name() const override { return "sdl-events"; }
    bool init(Engine& engine) override;
    void pollEvents() override;

private:
    Engine* engine_ = nullptr;
    bool fingerDown_ = false;
};

}  // namespace ph
