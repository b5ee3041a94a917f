#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/MicBackend.h"

namespace ph {

/// A microphone that hears one continuous stream of room sound, paced by the run's clock: frame
/// j of the stream arrives when the clock passes j / rate seconds, counted from `origin`. After
/// the stream's end it hears silence. Made from a WAV file (--mic), from nothing (a silent
/// room), or from samples a test injects as the run goes on.
class StreamMicBackend final : public MicBackend {
public:
    /// `samples` interleaved, `channels` per frame, at `rate` frames a second, starting when the
    /// run's clock reads `origin` seconds.
    StreamMicBackend(const char* kind, std::vector<float> samples, int channels, int rate, double origin = 0.0);

    /// The stream of a WAV file (any rate and channel count libsndfile reads), starting at the
    /// start of the run; nullptr with the reason when the file cannot be read.
    [[nodiscard]] static std::unique_ptr<StreamMicBackend> fromWav(const std::string& path, std::string& problem);
    /// Silence at 44,100 Hz, mono.
    [[nodiscard]] static std::unique_ptr<StreamMicBackend> silence();

    /// Adds samples (same channel count) to the stream, to be heard right after what is pending:
    /// when the stream has run dry they start with the next frame.
    void append(std::span<const float> samples);

    [[nodiscard]] const char* kind() const noexcept override { return kind_; }
    bool open(std::string&) override { return true; }
    [[nodiscard]] int rate() const noexcept override { return rate_; }
    [[nodiscard]] int channels() const noexcept override { return channels_; }
    void read(double now, std::vector<float>* out) override;

private:
    [[nodiscard]] int64_t dueFrames(double now) const;
    const char* kind_;
    std::vector<float> samples_;
    int channels_;
    int rate_;
    double origin_;
    int64_t delivered_ = 0;  // stream frames handed out (or dropped) so far
};

}  // namespace ph
