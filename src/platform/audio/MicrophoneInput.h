#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MicBackend.h"
#include "platform/audio/StreamResampler.h"

namespace ph {

/// The default microphone: one recording at a time into a mono clip that fills as the run goes
/// on (see Microphone for the game's calls). Once a frame, in the input step, it takes what its
/// backend delivered since the last frame, mixes it down, resamples it to the recording's rate
/// and writes it at the write position as 16-bit samples (the nearest step: a 16-bit device's
/// sound at the recording's rate is kept exactly), wrapping when the recording loops and ending
/// it when a recording that does not loop is full. NaN and infinite samples become 0 and anything beyond ±1
/// is clamped as they come in. What it hears stays in memory and is written nowhere.
class MicrophoneInput {
public:
    MicrophoneInput() = default;
    ~MicrophoneInput();
    MicrophoneInput(const MicrophoneInput&) = delete;
    MicrophoneInput& operator=(const MicrophoneInput&) = delete;

    /// Replaces where the sound comes from; a running recording goes on with the new backend
    /// (nullptr: no microphone at all).
    void setBackend(std::unique_ptr<MicBackend> backend);
    [[nodiscard]] MicBackend* backend() const noexcept { return backend_.get(); }

    /// Starts a recording of `lengthSeconds` (1 to 3600) at `frequency` Hz (1000 to 192000) and
    /// returns its clip; a running recording ends first. Bad arguments: one log line, nullptr,
    /// nothing changes. Without a device (or permission) the clip is returned but never fills.
    AudioClipPtr start(bool loop, int lengthSeconds, int frequency);
    /// Ends the running recording (nothing when none runs). The clip keeps what was recorded.
    void end();
    /// True from start() until end(), a replacing start() or the end of a recording that does
    /// not loop.
    [[nodiscard]] bool isRecording() const noexcept { return clip_ != nullptr; }
    /// The running recording's write position in frames of its clip; 0 when none runs.
    [[nodiscard]] int64_t position() const noexcept;
    /// The clip being recorded, or nullptr.
    [[nodiscard]] const AudioClipPtr& clip() const noexcept { return clip_; }

    /// Tests: adds sound for the microphone to hear from the next frame on, at the pace of the
    /// run's clock, after anything injected before (same format) that is still to be heard.
    void inject(std::span<const float> interleaved, int channels, int rate);

    /// Once a frame with the run's clock in seconds.
    void update(double now);
    /// The engine stops: the running recording ends where it is and the backend closes.
    void shutdown();

private:
    void openBackend();
    void finish(const char* reason);
    void write(const float* mono, size_t frames);

    std::unique_ptr<MicBackend> backend_;
    AudioClipPtr clip_;
    bool loop_ = false;
    bool hearing_ = false;  // the backend opened for this recording
    bool problemReported_ = false;
    std::unique_ptr<StreamResampler> resampler_;
    std::vector<float> raw_, converted_;
    double now_ = 0.0;
};

}  // namespace ph
