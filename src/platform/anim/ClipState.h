#pragma once
#include <cstdint>
#include <string>

#include "platform/anim/ClipRef.h"

namespace ph {

/// One clip of a clip player with its playback state: its speed factor (kept across plays until
/// changed), its time since it started and whether it plays.
class ClipState {
public:
    ClipState() = default;
    explicit ClipState(ClipRef ref) : ref_(std::move(ref)) {}

    [[nodiscard]] const std::string& name() const noexcept { return ref_.name(); }
    /// Seconds at speed 1.
    [[nodiscard]] float length() const noexcept { return ref_.length(); }
    [[nodiscard]] WrapMode wrap() const noexcept { return ref_.clip()->wrap; }
    [[nodiscard]] const Clip& clip() const noexcept { return *ref_.clip(); }
    [[nodiscard]] const ClipRef& ref() const noexcept { return ref_; }

    /// Playback speed factor: 1 plays as authored, 2.5 two and a half times as fast. It stays
    /// until changed, whatever is played meanwhile.
    [[nodiscard]] float speed() const noexcept { return speed_; }
    /// Sets the speed factor; a negative or non-finite value writes one log line and is ignored.
    bool setSpeed(float s);
    /// Clip seconds (at speed 1) since the clip started; a loop keeps counting past its length.
    [[nodiscard]] double time() const noexcept { return time_; }
    /// Time over length (a loop goes past 1).
    [[nodiscard]] float normalizedTime() const noexcept { return static_cast<float>(time_ / length()); }
    [[nodiscard]] bool isPlaying() const noexcept { return playing_; }

private:
    friend class ClipPlayer;
    ClipRef ref_;
    float speed_ = 1.0f;
    float drive_ = 1.0f;  // the state machine's factor while it drives this clip
    double time_ = 0.0;
    uint64_t startFrame_ = 0;  // time starts counting from the frame after this one
    bool playing_ = false;
};

}  // namespace ph
