#pragma once
#include <span>
#include <vector>

struct SRC_STATE_tag;

namespace ph {

/// Turns a stream of interleaved frames at one rate and channel count into mono at another rate:
/// channels are averaged, then libsamplerate converts the rate (SRC_SINC_FASTEST, which keeps the
/// delay to a few dozen frames). Equal rates skip the conversion, so the stream comes out exact.
class StreamResampler {
public:
    StreamResampler(int inRate, int inChannels, int outRate);
    ~StreamResampler();
    StreamResampler(const StreamResampler&) = delete;
    StreamResampler& operator=(const StreamResampler&) = delete;

    /// Converts the next stretch of the stream and appends the mono result to `out`.
    void process(std::span<const float> interleaved, std::vector<float>& out);

private:
    SRC_STATE_tag* state_ = nullptr;
    double ratio_;
    int channels_;
    std::vector<float> mono_;
};

}  // namespace ph
