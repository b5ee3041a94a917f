#pragma once
#include <cstdint>
#include <span>

#include "platform/audio/AudioClip.h"

namespace ph {

/// The game's calls on the default microphone (the running engine's audio service holds it).
/// One recording at a time: a new start replaces the running one, end() stops whichever runs.
/// Where the sound comes from: the SDL capture device in windowed runs, the WAV file of --mic
/// (one stream from the start of the run, at the pace of the run's clock, then silence), silence
/// in headless runs without --mic, or what a test injects. Starts and ends are logged as
/// {"event":"mic","action":"start"|"end",...}; nothing that is heard is ever written anywhere.
class Microphone {
public:
    Microphone() = delete;

    /// Starts recording into a new mono clip of `lengthSeconds` at `frequency` Hz and returns it;
    /// the clip fills as frames go by, wrapping when `loop`, else the recording ends when full.
    /// No device or no permission: one log line, the clip stays silent and position() 0.
    static AudioClipPtr start(bool loop, int lengthSeconds, int frequency);
    /// The write position in frames of the recording's clip (0 when nothing records).
    [[nodiscard]] static int64_t position();
    /// Frames behind the write position that a source playing the recording keeps (0 in headless
    /// runs, an output device's period in windowed runs): the recording is playable once its
    /// position is past this.
    [[nodiscard]] static int64_t followMargin();
    /// Ends the running recording; its clip keeps what was recorded.
    static void end();
    [[nodiscard]] static bool isRecording();
    /// Tests: sound for the microphone to hear from the next frame on, at the pace of the run's
    /// clock (interleaved samples, any channel count and rate); it takes the place of the file
    /// or the device, and what is injected later in the same format follows on.
    static void inject(std::span<const float> interleaved, int channels, int rate);
};

}  // namespace ph
