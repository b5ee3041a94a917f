/*
 * Advances the static clocks once a frame, capping the step before scaling it.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace ph {

void Time::reset() noexcept {
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    time_ = unscaledTime_ = fixedTime_ = 0.0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

void Time::beginFrame(float unscaledDt) noexcept {
    // A stall of 2 s counts as 1/3 s, and a negative step as 0.
    unscaledDeltaTime_ = std::clamp(unscaledDt, 0.0f, kMaxDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace ph
