#pragma once
#include <string>

namespace game {

/// The bounded wait for the microphone's first sample after a recording starts. Talk-back's
/// routines wait for it frame by frame, never blocking the frame, and give up after two seconds
/// of real time: a machine without a microphone, or without permission to use it, plays on
/// without talk-back. Use it as
///   const MicrophoneWait wait;
///   co_await ph::until([wait] { return wait.over(); });
///   if (!wait.heard()) { wait.reportGivingUp("..."); ... }
class MicrophoneWait {
public:
    /// Seconds of unscaled time before the wait gives up (the microphone runs on real time,
    /// whatever the game's time scale).
    static constexpr double kSeconds = 2.0;
    /// The rate talk-back records at.
    static constexpr int kRecordingRate = 44100;

    /// Starts the wait now.
    MicrophoneWait();

    /// The running recording holds at least one sample beyond the follow margin (what a source
    /// playing it may not play yet).
    [[nodiscard]] bool heard() const;
    /// Heard, or the time is up.
    [[nodiscard]] bool over() const;
    /// Writes the one log line of a wait that gave up; `what` says what is left undone.
    void reportGivingUp(const std::string& what) const;

private:
    double giveUpAt_;
};

}  // namespace game
