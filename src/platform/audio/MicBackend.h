#pragma once
#include <string>
#include <vector>

namespace ph {

/// Where the microphone's sound comes from: the SDL capture device, a WAV file, silence, or
/// samples a test injects. A backend delivers interleaved frames at its own rate and channel
/// count; the microphone mixes them down and resamples them for the running recording.
class MicBackend {
public:
    virtual ~MicBackend() = default;

    /// "device", "wav", "silence" or "injected" (for the log).
    [[nodiscard]] virtual const char* kind() const noexcept = 0;
    /// Starts delivering for a recording. False, with the reason, when there is no device or no
    /// permission; the microphone then delivers nothing until the backend changes.
    virtual bool open(std::string& problem) = 0;
    /// The recording ended: a device stops capturing (streams run on regardless).
    virtual void close() {}
    /// Frames per second and channels of what read() delivers.
    [[nodiscard]] virtual int rate() const noexcept = 0;
    [[nodiscard]] virtual int channels() const noexcept = 0;
    /// Called once a frame with the run's clock (`now`, seconds): appends the frames that arrived
    /// since the last call to `out`, or drops them when `out` is null (nobody records).
    virtual void read(double now, std::vector<float>* out) = 0;
};

}  // namespace ph
