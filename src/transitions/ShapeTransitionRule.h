#pragma once

namespace game {

/// The growth rule the shape and fade transitions share: the change of a scale or an opacity in
/// one frame, -(10 / timeLeft) * factor * frameTime * fadeType. With fade type 1 (fade in) the
/// quantity falls, with -1 (fade out) it rises, slowly at first and ever faster as the time runs
/// out; `timeLeft` is the time after this frame's decrement and is above 0.
[[nodiscard]] inline float shapeTransitionStep(float timeLeft, float factor, float frameTime, int fadeType) {
    return -(10.0f / timeLeft) * factor * frameTime * static_cast<float>(fadeType);
}

}  // namespace game
