#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace ph {

class MicrophoneInput;

/// A sound held in memory: interleaved samples (-1 to 1), 1 or 2 channels, a sample rate, a name.
/// Made and synthesized sounds hold floats; recordings hold 16-bit samples (what a microphone
/// gives, in half the memory), sample s standing for s / 32768. Clips are shared (sources hold
/// them through AudioClipPtr) and read-only for everyone but the microphone, which fills the
/// clips it hands out while a recording runs.
class AudioClip {
public:
    /// What 16-bit sample 1 stands for.
    static constexpr float kPcmStep = 1.0f / 32768.0f;

    /// A clip of `frames` frames of silence in 16-bit samples (the microphone's).
    AudioClip(std::string name, int64_t frames, int channels, int frequency);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// A clip holding these interleaved samples (their count must be a multiple of `channels`).
    [[nodiscard]] static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<float> samples,
                                                                int channels, int frequency);
    /// A read-only clip over samples held elsewhere (a mapped file), kept alive by `owner`.
    [[nodiscard]] static std::shared_ptr<AudioClip> fromMapped(std::string name, std::span<const float> samples,
                                                               int channels, int frequency,
                                                               std::shared_ptr<const void> owner);

    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    [[nodiscard]] int channels() const noexcept { return channels_; }
    /// Sample rate, frames per second.
    [[nodiscard]] int frequency() const noexcept { return frequency_; }
    /// Length in frames (one frame holds one sample per channel).
    [[nodiscard]] int64_t samples() const noexcept { return frames_; }
    /// Length in seconds.
    [[nodiscard]] float length() const noexcept { return float(double(frames_) / double(frequency_)); }
    /// True when the clip holds 16-bit samples (pcm()), false for floats (data()).
    [[nodiscard]] bool isPcm16() const noexcept { return pcm_ != nullptr; }
    /// The interleaved float samples, samples() * channels() of them (none in a 16-bit clip).
    [[nodiscard]] std::span<const float> data() const noexcept { return view_; }
    /// The interleaved 16-bit samples of a 16-bit clip (none in a float clip).
    [[nodiscard]] std::span<const int16_t> pcm() const noexcept {
        return {pcm_.get(), pcm_ ? static_cast<size_t>(frames_) * size_t(channels_) : 0};
    }
    /// Interleaved sample `i` of either kind as a float.
    [[nodiscard]] float sample(size_t i) const noexcept { return pcm_ ? float(pcm_[i]) * kPcmStep : view_[i]; }
    /// The 16-bit sample nearest to `x` (clamped to the 16-bit range; +1 is its top, 32767).
    [[nodiscard]] static int16_t toPcm16(float x) noexcept;

    /// True while the microphone is filling this clip.
    [[nodiscard]] bool recording() const noexcept { return recording_; }
    /// While recording: the next frame the microphone writes.
    [[nodiscard]] int64_t writePosition() const noexcept { return writePos_; }
    /// While recording: the microphone has wrapped to the start at least once (looping recordings).
    [[nodiscard]] bool wrapped() const noexcept { return wrapped_; }

private:
    friend class MicrophoneInput;
    std::string name_;
    int channels_;
    int frequency_;
    int64_t frames_;
    struct Free {
        void operator()(int16_t* p) const noexcept;
    };
    // The samples of a clip made as silence: zeroed by calloc, whose large blocks are fresh pages
    // that take memory only once written (a long recording fills up as the microphone delivers).
    std::unique_ptr<int16_t[], Free> pcm_;
    std::vector<float> data_;             ///< the samples of a clip made from samples
    std::span<const float> view_;         ///< data_, or the samples `owner_` keeps
    std::shared_ptr<const void> owner_;
    bool recording_ = false;
    int64_t writePos_ = 0;
    bool wrapped_ = false;
};

/// How behaviours and sources hold clips.
using AudioClipPtr = std::shared_ptr<AudioClip>;

/// Clip fields in content: the name of a sound of the sound bank (assets/sounds.json), or null.
/// An unknown name is a load error that names the file, the object and the field.
template <>
struct FieldTraits<AudioClipPtr> {
    static void read(const Value& v, AudioClipPtr& out, FieldReadContext& ctx);
    static void write(const AudioClipPtr& clip, Value& out, FieldWriteContext& ctx);
};

}  // namespace ph
