#pragma once
#include <cstdint>

namespace ph {

/// Game time, advanced once a frame by the frame loop.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  ///< seconds of scaled time per fixed step
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;  ///< frame times are capped to this

    /// Scaled duration of this frame, seconds (inside fixedUpdate: the fixed step).
    [[nodiscard]] static float deltaTime() noexcept { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    [[nodiscard]] static float unscaledDeltaTime() noexcept { return unscaledDeltaTime_; }
    /// Scaled seconds since the start of the run.
    [[nodiscard]] static double time() noexcept { return time_; }
    /// Unscaled seconds since the start of the run.
    [[nodiscard]] static double unscaledTime() noexcept { return unscaledTime_; }
    [[nodiscard]] static float fixedDeltaTime() noexcept { return kFixedDeltaTime; }
    [[nodiscard]] static float timeScale() noexcept { return timeScale_; }
    /// 0 freezes game time, fixed steps, scheduled calls and second-waits of routines.
    static void setTimeScale(float s) noexcept { timeScale_ = s < 0.0f ? 0.0f : s; }
    /// Frames begun since the start of the run (the first frame is 1).
    [[nodiscard]] static uint64_t frameCount() noexcept { return frameCount_; }

private:
    friend class Engine;
    static void reset() noexcept;
    static void beginFrame(float unscaledDt) noexcept;

    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline double fixedTime_ = 0.0;
};

}  // namespace ph
