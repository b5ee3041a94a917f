/*
 * Creates clips over 16-bit or float storage and converts clip fields to and from content. The
 * constructor allocates silent 16-bit samples; both factories call it with 0 frames, then set the
 * length and float view themselves. Field reading and writing both rely on the audio service to
 * match clips with their references.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/audio/AudioService.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace ph {

AudioClip::AudioClip(std::string name, int64_t frames, int channels, int frequency)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames) {
    PH_ASSERT(channels == 1 || channels == 2, "clips are mono or stereo");
    PH_ASSERT(frequency > 0 && frames >= 0, "a clip needs a rate and a length");
    const size_t n = static_cast<size_t>(frames) * size_t(channels);
    // Leaves pcm_ null, which is what marks a float clip; the factories depend on this.
    if (n == 0) return;
    pcm_.reset(static_cast<int16_t*>(std::calloc(n, sizeof(int16_t))));
    if (!pcm_) throw std::bad_alloc();
}

void AudioClip::Free::operator()(int16_t* p) const noexcept { std::free(p); }

// For example, 0.5 becomes 16384, while 1.0 scales to 32768 and is clamped to 32767.
int16_t AudioClip::toPcm16(float x) noexcept {
    // A finite sample in -1 to 1 (the microphone cleans what it hears) takes the nearest step.
    const float scaled = std::clamp(x * 32768.0f, -32768.0f, 32767.0f);
    // Infinities were already clamped to the ends of the range, so this test catches NaN and turns
    // it into silence.
    return static_cast<int16_t>(std::lrint(std::isfinite(scaled) ? scaled : 0.0f));
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
    PH_ASSERT(channels == 1 || channels == 2, "clips are mono or stereo");
    PH_ASSERT(samples.size() % size_t(channels) == 0, "a clip's samples come in whole frames");
    auto clip = std::make_shared<AudioClip>(std::move(name), 0, channels, frequency);
    clip->frames_ = static_cast<int64_t>(samples.size() / size_t(channels));
    clip->data_ = std::move(samples);
    // Taken after the move, so the view covers the clip's own vector; changing data_ later would
    // leave it dangling.
    clip->view_ = clip->data_;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromMapped(std::string name, std::span<const float> samples, int channels,
                                                 int frequency, std::shared_ptr<const void> owner) {
    PH_ASSERT(channels == 1 || channels == 2, "clips are mono or stereo");
    PH_ASSERT(samples.size() % size_t(channels) == 0, "a clip's samples come in whole frames");
    auto clip = std::make_shared<AudioClip>(std::move(name), 0, channels, frequency);
    clip->frames_ = static_cast<int64_t>(samples.size() / size_t(channels));
    clip->view_ = samples;
    // The view does not own its samples, so this reference must last as long as the clip.
    clip->owner_ = std::move(owner);
    return clip;
}

// Null clears the field, whereas each error returns with the previous clip still in `out`.
void FieldTraits<AudioClipPtr>::read(const Value& v, AudioClipPtr& out, FieldReadContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    AudioService* audio = service<AudioService>();
    if (!audio) return ctx.error("no audio service to look sounds up in");
    if (!v.is_string() && !v.is_object()) return ctx.error("expected the name of a sound");
    AudioClipPtr clip = audio->clipFromReference(v);
    if (!clip) {
        if (v.is_string()) return ctx.error("unknown sound \"" + v.get<std::string>() + "\" (see assets/sounds.json)");
        return ctx.error("expected the name of a sound");
    }
    out = std::move(clip);
}

void FieldTraits<AudioClipPtr>::write(const AudioClipPtr& clip, Value& out, FieldWriteContext&) {
    AudioService* audio = service<AudioService>();
    // Without the service there is no way to look up a reference, so even a set clip is written as
    // null.
    if (!clip || !audio) out = nullptr;
    else out = audio->clipReference(clip);
}

}  // namespace ph
