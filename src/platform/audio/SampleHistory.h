#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace ph {

/// The latest samples a source played, per output channel, on the mixer's clock.
/// Frames in which the source played nothing read as zeros; they are never written: the gap
/// between the last write and the clock's present is filled lazily, so a silent source costs
/// nothing per frame.
class SampleHistory {
public:
    /// Frames kept per channel: enough for the largest spectrum (8192 bins need 16384 samples).
    static constexpr int64_t kCapacity = 16384;
    static constexpr int kChannels = 2;

    SampleHistory();

    /// Where a block of output goes in the ring: one run, or two when the ring wraps.
    struct Run {
        float* left = nullptr;
        float* right = nullptr;
        int64_t frames = 0;
    };
    struct Block {
        Run runs[2];
    };
    /// Makes room for `frames` frames (at most kCapacity) that the mixer places at clock `start`
    /// and returns where to write them; the caller fills every frame.
    Block reserve(int64_t start, int64_t frames);
    /// Appends one block of planar samples placed at clock `start` (frames).
    void append(int64_t start, std::span<const float> left, std::span<const float> right);

    /// A view of the latest `n` samples of one channel as the mixer's clock reads `now`:
    /// `zerosBefore` leading zeros (older than anything kept), the kept samples as two runs
    /// (older run first), then `zerosAfter` trailing zeros (frames after the last write).
    struct View {
        int64_t zerosBefore = 0;
        std::span<const float> first, second;
        int64_t zerosAfter = 0;
    };
    [[nodiscard]] View latest(int64_t n, int channel, int64_t now) const;

    /// Copies the latest samples of one channel into `out` (out.size() of them), zeros where
    /// nothing played.
    void copyLatest(std::span<float> out, int channel, int64_t now) const;

private:
    void writeZeros(int64_t count);
    std::vector<float> ring_[kChannels];
    int64_t head_ = 0;      // ring index of the next write
    int64_t endClock_ = 0;  // clock just after the last written frame
};

}  // namespace ph
