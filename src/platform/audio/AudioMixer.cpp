#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/audio/CleanSample.h"
#include "platform/core/Assert.h"

namespace ph {

void AudioMixer::setMasterVolume(float v) noexcept { master_ = std::clamp(v, 0.0f, 1.0f); }

void AudioMixer::add(AudioSource& s) {
    if (s.mixerSlot_ >= 0) return;
    s.mixerSlot_ = static_cast<int>(playing_.size());
    playing_.push_back(&s);
}

void AudioMixer::remove(AudioSource& s) {
    if (s.mixerSlot_ < 0) return;
    const size_t slot = static_cast<size_t>(s.mixerSlot_);
    PH_ASSERT(slot < playing_.size() && playing_[slot] == &s, "the mixer's playing list lost track of a source");
    playing_[slot] = playing_.back();
    playing_[slot]->mixerSlot_ = static_cast<int>(slot);
    playing_.pop_back();
    s.mixerSlot_ = -1;
}

void AudioMixer::mix(int64_t frames) {
    if (frames < 0) frames = 0;
    const size_t n = static_cast<size_t>(frames);
    if (left_.size() < n) {
        left_.resize(n);
        right_.resize(n);
        bus_.resize(2 * n);
    }
    std::fill_n(left_.data(), n, 0.0f);
    std::fill_n(right_.data(), n, 0.0f);
    // Sources render straight into their output samples, in chunks that fit their history.
    constexpr int64_t kChunk = 4096;
    for (int64_t at = 0; at < frames; at += kChunk) {
        const int64_t count = std::min(kChunk, frames - at);
        // Walk by index: a source that reaches the end of its clip leaves the list during its
        // render, and the last entry takes its slot, so that slot is visited again.
        for (size_t i = 0; i < playing_.size();) {
            AudioSource* s = playing_[i];
            const SampleHistory::Block block = s->render(clock_ + at, count, frames - at);
            if (!s->mute_) {
                float* l = left_.data() + at;
                float* r = right_.data() + at;
                for (const SampleHistory::Run& run : block.runs) {
                    for (int64_t j = 0; j < run.frames; ++j) {
                        l[j] += run.left[j];
                        r[j] += run.right[j];
                    }
                    l += run.frames;
                    r += run.frames;
                }
            }
            if (i < playing_.size() && playing_[i] == s) ++i;
        }
    }
    const float g = master_;
    float* bus = bus_.data();
    for (size_t j = 0; j < n; ++j) {
        bus[2 * j] = cleanSample(left_[j] * g);
        bus[2 * j + 1] = cleanSample(right_[j] * g);
    }
    clock_ += frames;
    lastFrames_ = frames;
}

}  // namespace ph
