#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace ph {

class AudioSource;

/// Mixes the playing sources into one interleaved stereo block at 44,100 Hz, on the main thread.
/// Its clock counts the frames mixed since the start of the run; sources keep their output
/// samples on that clock. The listener's master volume applies here, after the sources' own
/// output samples were kept, and the sum is clamped to [-1, 1] (a NaN or an infinity becomes 0).
class AudioMixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Mixes the next `frames` frames; the result stays readable through lastMix().
    void mix(int64_t frames);
    /// Frames mixed since the start of the run.
    [[nodiscard]] int64_t clock() const noexcept { return clock_; }
    /// The interleaved stereo samples of the latest mix (left, right, left ...).
    [[nodiscard]] std::span<const float> lastMix() const noexcept { return {bus_.data(), size_t(lastFrames_ * 2)}; }

    /// The listener's master volume, 0 to 1.
    [[nodiscard]] float masterVolume() const noexcept { return master_; }
    void setMasterVolume(float v) noexcept;

    /// Frames a source following a recording stays behind the microphone's write position: 0 when
    /// the mixer follows the run's clock (the microphone's sound of a frame is in before the frame
    /// is mixed), one period of the output device when a device takes the sound ahead of time.
    [[nodiscard]] int64_t followMargin() const noexcept { return followMargin_; }
    void setFollowMargin(int64_t frames) noexcept { followMargin_ = frames < 0 ? 0 : frames; }

    /// Sources playing now (mixed each block).
    [[nodiscard]] size_t playingCount() const noexcept { return playing_.size(); }
    /// Sources join when they start and leave when they stop.
    void add(AudioSource& s);
    void remove(AudioSource& s);

private:
    std::vector<AudioSource*> playing_;
    std::vector<float> bus_, left_, right_;  // interleaved result; planar sums while mixing
    int64_t clock_ = 0;
    int64_t lastFrames_ = 0;
    float master_ = 1.0f;
    int64_t followMargin_ = 0;
};

}  // namespace ph
