#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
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
    float* bus = bus_.data();
    std::fill_n(bus, 2 * n, 0.0f);
    // Walk by index: a source that reaches the end of its clip leaves the list during its render,
    // and the last entry takes its slot, so that slot is visited again.
    for (size_t i = 0; i < playing_.size();) {
        AudioSource* s = playing_[i];
        s->render(clock_, frames, left_.data(), right_.data());
        if (!s->mute_) {
            const float* l = left_.data();
            const float* r = right_.data();
            for (size_t j = 0; j < n; ++j) {
                bus[2 * j] += l[j];
                bus[2 * j + 1] += r[j];
            }
        }
        if (i < playing_.size() && playing_[i] == s) ++i;
    }
    const float g = master_;
    for (size_t j = 0; j < 2 * n; ++j) bus[j] = std::clamp(bus[j] * g, -1.0f, 1.0f);
    clock_ += frames;
    lastFrames_ = frames;
}

}  // namespace ph
