#pragma once

namespace game {

/// The growth rule the shape and fade transitions share: the change of a scale or an opacity in
/// one frame, -(10 / timeLeft) * factor * frameTime * fadeType. With fade type 1 (fade in) the
/// quantity falls, with -1 (fade out) it rises, slowly at first and ever faster as the time runs
/// out; `timeLeft` is the time after this frame's decrement and is above 0.
[[nodiscard]] inline float shapeTransitionStep(float timeLeft, float factor, float frameTime, int fadeType) {
    return -(10.0f / timeLeft) * factor * frameTime * static_cast<float>(fadeType);
}

/// One frame of a shape transition: `timeLeft` counts down by `frameTime`; false when it has run
/// out (the transition ends and `scale` is left as it was). Otherwise `scale` moves by the rule,
/// except that a shrinking shape (fade type 1) which has reached 0 or below is held at 0: its
/// last step may take it just under 0, and the next frame settles it there.
[[nodiscard]] inline bool shapeTransitionFrame(float& timeLeft, float& scale, float factor, float frameTime,
                                               int fadeType) {
    timeLeft -= frameTime;
    if (timeLeft <= 0.0f) return false;
    if (fadeType == 1 && scale <= 0.0f)
        scale = 0.0f;
    else
        scale += shapeTransitionStep(timeLeft, factor, frameTime, fadeType);
    return true;
}

}  // namespace game
