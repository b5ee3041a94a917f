#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace ph {

/// Wall-clock time of each frame and of its phases (loading a scene, input, the game's update,
/// animation with tweens and the sound mix, drawing), a histogram of frame times for the run's pacing figures, and the log event of a
/// frame slow enough for a child to see it stall.
class FrameTimer {
public:
    enum Phase { Load, Input, Update, Animate, Draw, kPhaseCount };
    /// Seconds on a monotonic clock (tests give their own, advanced by hand).
    using Clock = std::function<double()>;
    /// A frame longer than this is logged with what it was doing (unless set otherwise).
    static constexpr double kSlowFrameSeconds = 0.1;

    FrameTimer();
    /// Replaces the clock (tests); the default is std::chrono::steady_clock.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    [[nodiscard]] double now() const { return clock_(); }

    /// Starts a frame: the phases start from zero.
    void begin();
    /// The time since the last mark (or begin) counts to this phase.
    void mark(Phase phase);
    /// Notes something a service did this frame that can make it long (a picture drawn again,
    /// the frame handed to the window), with the seconds it took (0 when not timed itself); a
    /// second note of the same name adds up. The slow-frame event lists them.
    void note(const char* what, double seconds = 0.0);
    /// Ends the frame and adds it to the histogram; returns its seconds.
    double end();
    /// Frames longer than this are logged (tracking down smaller stalls than the default's).
    void setSlowFrameSeconds(double seconds) noexcept { slowSeconds_ = seconds; }

    [[nodiscard]] double frameSeconds() const noexcept { return frame_; }
    [[nodiscard]] double phaseSeconds(Phase p) const noexcept { return phases_[p]; }
    [[nodiscard]] static const char* phaseName(Phase p) noexcept;
    /// The phase that took longest in the last frame.
    [[nodiscard]] Phase slowestPhase() const noexcept;
    /// {"event":"slow-frame", "scene", "ms", "phase" (the slowest), "phases": {NAME: ms},
    /// "notes": {WHAT: ms}} when the last frame took longer than the slow-frame time; null otherwise.
    [[nodiscard]] Value slowFrameEvent(const std::string& scene) const;
    /// The slow-frame event as one line for the terminal.
    [[nodiscard]] static std::string describe(const Value& slowFrame);

    /// Frames timed so far.
    [[nodiscard]] uint64_t frames() const noexcept { return count_; }
    /// The frame time below which this share (0 to 1) of the frames after the first (the
    /// start-up's) fall, in ms, to the histogram's 0.05 ms; 0 before the second frame.
    [[nodiscard]] double percentileMs(double share) const;
    /// The longest frame after the first, ms, and its frame number (counted from 1).
    [[nodiscard]] double worstMs() const noexcept { return worstMs_; }
    [[nodiscard]] uint64_t worstFrame() const noexcept { return worstFrame_; }
    [[nodiscard]] double firstMs() const noexcept { return firstMs_; }
    /// {"event":"frame-times", "frames", "firstMs", "p50", "p99", "worstMs", "worstFrame"}.
    [[nodiscard]] Value summaryEvent() const;

private:
    static constexpr double kBinMs = 0.05;
    static constexpr size_t kBins = 20000;  // up to 1 s; longer frames go in the last bin
    Clock clock_;
    double start_ = 0.0, last_ = 0.0, frame_ = 0.0;
    std::array<double, kPhaseCount> phases_{};
    std::vector<std::pair<const char*, double>> notes_;
    double slowSeconds_ = kSlowFrameSeconds;
    std::vector<uint32_t> histogram_;
    uint64_t count_ = 0;
    double firstMs_ = 0.0, worstMs_ = 0.0;
    uint64_t worstFrame_ = 0;
};

}  // namespace ph
