/*
 * Keeps a source's latest output in one ring per channel, with both channels sharing a write index
 * and an end clock. Writers pass the clock at which a block starts, and a gap since the last write
 * is filled with zeros only then. Readers pass the present clock and get the silence after the
 * last write as a count, so reading never changes the ring.
 */
#include "platform/audio/SampleHistory.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Assert.h"

namespace ph {

SampleHistory::SampleHistory() {
    for (auto& r : ring_) r.assign(static_cast<size_t>(kCapacity), 0.0f);
}

void SampleHistory::writeZeros(int64_t count) {
    // Zeros beyond one full ring would only overwrite each other, so a long silence costs at most
    // one pass.
    count = std::min(count, kCapacity);
    while (count > 0) {
        const int64_t run = std::min(count, kCapacity - head_);
        for (auto& r : ring_) std::fill_n(r.data() + head_, run, 0.0f);
        head_ = (head_ + run) % kCapacity;
        count -= run;
    }
}

SampleHistory::Block SampleHistory::reserve(int64_t start, int64_t frames) {
    PH_ASSERT(frames >= 0 && frames <= kCapacity, "a block fits in the history ring");
    if (start > endClock_) writeZeros(start - endClock_);
    endClock_ = start + frames;
    Block b;
    // With head_ at 16000, a block of 1024 frames gets 384 up to the ring's end and 640 from its
    // start, and head_ moves to 640. Without a wrap the second run has 0 frames.
    const int64_t first = std::min(frames, kCapacity - head_);
    b.runs[0] = {ring_[0].data() + head_, ring_[1].data() + head_, first};
    b.runs[1] = {ring_[0].data(), ring_[1].data(), frames - first};
    head_ = (head_ + frames) % kCapacity;
    return b;
}

void SampleHistory::append(int64_t start, std::span<const float> left, std::span<const float> right) {
    PH_ASSERT(left.size() == right.size(), "both channels of a block have the same length");
    if (start > endClock_) writeZeros(start - endClock_);
    const int64_t n = static_cast<int64_t>(left.size());
    endClock_ = start + n;
    // Only the tail of a block longer than the ring survives.
    const int64_t skip = std::max<int64_t>(0, n - kCapacity);
    int64_t done = skip;
    while (done < n) {
        const int64_t run = std::min(n - done, kCapacity - head_);
        std::memcpy(ring_[0].data() + head_, left.data() + done, size_t(run) * sizeof(float));
        std::memcpy(ring_[1].data() + head_, right.data() + done, size_t(run) * sizeof(float));
        head_ = (head_ + run) % kCapacity;
        done += run;
    }
}

SampleHistory::View SampleHistory::latest(int64_t n, int channel, int64_t now) const {
    PH_ASSERT(channel >= 0 && channel < kChannels, "output channels are 0 (left) and 1 (right)");
    View v;
    // Clamped at both ends: a clock before the last write gives no trailing zeros, and a silence
    // longer than n makes the whole view zeros.
    const int64_t silentTail = std::clamp<int64_t>(now - endClock_, 0, n);
    v.zerosAfter = silentTail;
    // Kept frames that are still within the latest n: the ring holds the last kCapacity frames
    // before endClock_ (older ones read as zeros too: the ring starts zeroed).
    const int64_t wanted = n - silentTail;
    const int64_t kept = std::min(wanted, kCapacity);
    v.zerosBefore = wanted - kept;
    // Adding kCapacity keeps the remainder from going negative. With head_ at 100 and 768 frames
    // kept, reading begins at 15716, giving a first run of 668 frames and a second of 100.
    const int64_t begin = (head_ - kept + kCapacity) % kCapacity;
    const float* ring = ring_[channel].data();
    const int64_t firstRun = std::min(kept, kCapacity - begin);
    v.first = {ring + begin, size_t(firstRun)};
    v.second = {ring, size_t(kept - firstRun)};
    return v;
}

void SampleHistory::copyLatest(std::span<float> out, int channel, int64_t now) const {
    const View v = latest(static_cast<int64_t>(out.size()), channel, now);
    float* p = out.data();
    p = std::fill_n(p, v.zerosBefore, 0.0f);
    p = std::copy(v.first.begin(), v.first.end(), p);
    p = std::copy(v.second.begin(), v.second.end(), p);
    std::fill_n(p, v.zerosAfter, 0.0f);
}

}  // namespace ph
