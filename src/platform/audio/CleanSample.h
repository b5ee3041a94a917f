#pragma once
#include <algorithm>
#include <cmath>

namespace ph {

/// A sample fit to record or to play: NaN and infinities become 0 (std::clamp lets NaN through),
/// anything beyond ±1 is clamped. A faulty microphone driver or file must not reach the speaker.
[[nodiscard]] inline float cleanSample(float x) noexcept { return std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f; }

}  // namespace ph
