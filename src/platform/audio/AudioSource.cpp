#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Json.h"

namespace ph {

namespace {

// The highest clip index (exclusive) a source at `index` may read before it must wait, and
// whether reaching it means the clip's end (wrap or stop) rather than the recording's write
// position. A source following the recording stays `margin` frames behind the write position.
// While a looping recording has wrapped, a source past the write position is reading the
// previous lap: it may go on to the clip's end and wrap, and then it follows the writer again.
struct ReadLimit {
    int64_t end;
    bool clipEnd;
};

ReadLimit readLimit(const AudioClip& c, int64_t index, int64_t margin) {
    if (!c.recording()) return {c.samples(), true};
    const int64_t w = c.writePosition();
    if (c.wrapped() && index > w) return {c.samples(), true};
    return {std::max<int64_t>(0, w - margin), false};
}

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (mixer_) mixer_->remove(*this);
}

void AudioSource::fields(Fields& f) {
    f("clip", clip_)("loop", loop_)("mute", mute_)("volume", volume_)("pitch", pitch_);
    f("playOnAwake", playOnAwake_)("name", name_);
    setVolume(volume_);
    setPitch(pitch_);
}

void AudioSource::awake() {
    if (AudioService* audio = service<AudioService>()) mixer_ = &audio->mixer();
}

void AudioSource::onEnable() {
    if (playOnAwake_ && !playedOnAwake_) {
        playedOnAwake_ = true;
        play();
    }
}

void AudioSource::onDisable() { stop(); }

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) noexcept { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::setPitch(float p) noexcept { pitch_ = std::clamp(p, 0.0f, 3.0f); }

void AudioSource::play() {
    const std::string path = gameObject().path();
    EventLog& log = Engine::get().log();
    if (!clip_) return log.debug("AudioSource on " + path + " has no clip to play");
    if (!isActiveAndEnabled()) return log.debug("AudioSource on " + path + " is inactive or disabled: not played");
    if (!mixer_) awake();
    if (!mixer_) return log.debug("AudioSource on " + path + ": no audio service");
    if (!history_) history_ = std::make_unique<SampleHistory>();
    position_ = 0.0;
    playing_ = true;
    mixer_->add(*this);
    log.write({{"event", "sound"}, {"source", path}, {"clip", clip_->name()}, {"pitch", pitch_}});
}

void AudioSource::stop() {
    playing_ = false;
    position_ = 0.0;
    if (mixer_) mixer_->remove(*this);
}

void AudioSource::stopPlaying() {
    playing_ = false;
    position_ = 0.0;
    mixer_->remove(*this);
}

void AudioSource::setTimeSamples(int64_t frames) {
    const int64_t len = clip_ ? clip_->samples() : 0;
    position_ = static_cast<double>(std::clamp<int64_t>(frames, 0, std::max<int64_t>(0, len - 1)));
}

float AudioSource::time() const noexcept {
    return clip_ ? static_cast<float>(position_ / clip_->frequency()) : 0.0f;
}

int64_t AudioSource::clockNow() const { return mixer_ ? mixer_->clock() : 0; }

std::vector<float> AudioSource::getOutputData(int n, int channel) const {
    std::vector<float> out(static_cast<size_t>(std::max(n, 0)), 0.0f);
    getOutputData(out, channel);
    return out;
}

void AudioSource::getOutputData(std::span<float> out, int channel) const {
    if (channel < 0 || channel >= AudioMixer::kChannels) {
        Engine::get().log().debug("getOutputData: channel " + std::to_string(channel) + " is not 0 or 1");
        return std::fill(out.begin(), out.end(), 0.0f);
    }
    if (!history_) return std::fill(out.begin(), out.end(), 0.0f);
    history_->copyLatest(out, channel, clockNow());
}

std::vector<float> AudioSource::getSpectrumData(int n, int channel, FftWindow window) const {
    std::vector<float> out(static_cast<size_t>(std::max(n, 0)), 0.0f);
    getSpectrumData(out, channel, window);
    return out;
}

void AudioSource::getSpectrumData(std::span<float> out, int channel, FftWindow window) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (!Spectrum::validBins(static_cast<int64_t>(out.size()))) {
        Engine::get().log().debug("getSpectrumData: " + std::to_string(out.size()) +
                                  " bins is not a power of two from 64 to 8192");
        return;
    }
    if (channel < 0 || channel >= AudioMixer::kChannels) {
        Engine::get().log().debug("getSpectrumData: channel " + std::to_string(channel) + " is not 0 or 1");
        return;
    }
    AudioService* audio = service<AudioService>();
    if (!history_ || !audio) return;
    audio->spectrum().analyse(*history_, channel, clockNow(), window, out);
}

SampleHistory::Block AudioSource::render(int64_t start, int64_t frames, int64_t mixLeft) {
    const SampleHistory::Block block = history_->reserve(start, frames);
    int64_t hold = std::min(frames, followingHold(std::max(frames, mixLeft)));
    for (const SampleHistory::Run& run : block.runs) {
        if (run.frames <= 0) continue;
        const int64_t quiet = std::min(hold, run.frames);
        std::fill_n(run.left, quiet, 0.0f);
        std::fill_n(run.right, quiet, 0.0f);
        hold -= quiet;
        if (run.frames > quiet) renderClip(run.frames - quiet, run.left + quiet, run.right + quiet);
    }
    return block;
}

int64_t AudioSource::followMargin() const noexcept { return mixer_ ? mixer_->followMargin() : 0; }

// A source following a recording that cannot fill what is left of this mix (the mixer runs ahead
// of the microphone, or the microphone delivers in bursts) waits at the start, not at the end: the
// mix then ends with the newest sound heard, which is what the latest output samples (the levels
// and the spectrum that talk-back measures) must show. The mix comes in chunks: the wait is
// counted to the end of the whole mix, not of the chunk.
int64_t AudioSource::followingHold(int64_t frames) const {
    if (!playing_ || !clip_ || !clip_->recording()) return 0;
    const ReadLimit lim = readLimit(*clip_, static_cast<int64_t>(position_), followMargin());
    const double step = double(pitch_) * double(clip_->frequency()) / double(AudioMixer::kRate);
    if (lim.clipEnd || step <= 0.0) return 0;
    const double ahead = double(lim.end) - position_;
    if (ahead <= 0.0) return frames;
    const int64_t playable = static_cast<int64_t>(std::ceil(ahead / step));
    return std::max<int64_t>(0, frames - playable);
}

namespace {

// Writes n frames read from the samples `d` (16-bit or float) from fixed-point position p0 on in
// steps of stepFp, times `gain`. A 16-bit clip's gain carries its step (1/32768): scaling by a
// power of two is exact, so it plays bit for bit as the same sound held as floats would.
template <typename Sample>
void playStretch(const Sample* d, bool stereo, uint64_t p0, uint64_t stepFp, int64_t n, float gain, float* left,
                 float* right) {
    if (stepFp == (uint64_t(1) << 32) && (p0 & 0xffffffffu) == 0) {
        // Pitch 1 from a whole frame: a straight copy.
        const Sample* src = d + (p0 >> 32) * uint64_t(stereo ? 2 : 1);
        if (stereo) {
            for (int64_t i = 0; i < n; ++i) {
                left[i] = float(src[2 * i]) * gain;
                right[i] = float(src[2 * i + 1]) * gain;
            }
        } else {
            for (int64_t i = 0; i < n; ++i) left[i] = right[i] = float(src[i]) * gain;
        }
        return;
    }
    constexpr float kFraction = float(1.0 / 4294967296.0);
    uint64_t pos = p0;
    if (stereo) {
        for (int64_t i = 0; i < n; ++i, pos += stepFp) {
            const Sample* p = d + 2 * (pos >> 32);
            const float f = float(uint32_t(pos)) * kFraction;
            const float l0 = float(p[0]), r0 = float(p[1]);
            left[i] = (l0 + (float(p[2]) - l0) * f) * gain;
            right[i] = (r0 + (float(p[3]) - r0) * f) * gain;
        }
    } else {
        for (int64_t i = 0; i < n; ++i, pos += stepFp) {
            const Sample* p = d + (pos >> 32);
            const float f = float(uint32_t(pos)) * kFraction;
            const float s0 = float(p[0]);
            left[i] = right[i] = (s0 + (float(p[1]) - s0) * f) * gain;
        }
    }
}

}  // namespace

// Plays from position_ while both interpolation points stay below `limit`; returns the frames
// written. Inside a stretch the position is fixed point (32 bits of frame, 32 of fraction), so
// stepping is one integer addition and the frame count is exact integer arithmetic: the last
// frame read is limit - 1 at most.
int64_t AudioSource::renderStretch(int64_t limit, int64_t frames, float* left, float* right) {
    constexpr double kOne = 4294967296.0;
    const AudioClip& c = *clip_;
    const double step = double(pitch_) * double(c.frequency()) / double(AudioMixer::kRate);
    const uint64_t stepFp = std::max<uint64_t>(1, static_cast<uint64_t>(step * kOne + 0.5));
    const uint64_t p0 = static_cast<uint64_t>(position_ * kOne);
    const uint64_t end = static_cast<uint64_t>(limit - 1) << 32;
    const int64_t n = p0 >= end ? 0 : std::min<int64_t>(frames, int64_t((end - p0 + stepFp - 1) / stepFp));
    const bool stereo = c.channels() == 2;
    if (c.isPcm16()) playStretch(c.pcm().data(), stereo, p0, stepFp, n, volume_ * AudioClip::kPcmStep, left, right);
    else playStretch(c.data().data(), stereo, p0, stepFp, n, volume_, left, right);
    position_ = double(p0 + uint64_t(n) * stepFp) / kOne;
    return n;
}

void AudioSource::renderClip(int64_t frames, float* left, float* right) {
    const AudioClip& c = *clip_;
    const int64_t len = c.samples();
    const double step = double(pitch_) * double(c.frequency()) / double(AudioMixer::kRate);
    const float vol = volume_;
    const bool stereo = c.channels() == 2;
    const int64_t margin = followMargin();
    const bool following = !readLimit(c, static_cast<int64_t>(position_), margin).clipEnd;
    int64_t i = 0;
    while (i < frames && playing_ && len > 0 && step > 0.0) {
        const ReadLimit lim = readLimit(c, static_cast<int64_t>(position_), margin);
        if (position_ >= double(lim.end)) {
            if (!lim.clipEnd) {
                position_ = double(lim.end);  // wait at the write position: silence until it moves on
                break;
            }
            if (!loop_) {
                stopPlaying();
                break;
            }
            position_ -= double(len);
            if (position_ < 0.0) position_ = 0.0;
            continue;
        }
        i += renderStretch(lim.end, frames - i, left + i, right + i);
        // The last frame before the limit: its next point is the clip's first frame when it
        // loops, else the frame itself (nothing after it may be read yet).
        if (i < frames && position_ < double(lim.end)) {
            const int64_t k = static_cast<int64_t>(position_);
            const int64_t next = (lim.clipEnd && loop_) ? 0 : k;
            const float f = static_cast<float>(position_ - double(k));
            const auto ch = static_cast<size_t>(c.channels());
            const float l0 = c.sample(ch * size_t(k)), l1 = c.sample(ch * size_t(next));
            const float r0 = stereo ? c.sample(ch * size_t(k) + 1) : l0, r1 = stereo ? c.sample(ch * size_t(next) + 1) : l1;
            left[i] = (l0 + (l1 - l0) * f) * vol;
            right[i] = (r0 + (r1 - r0) * f) * vol;
            ++i;
            position_ += step;
        }
    }
    // The last step of a block may land past the limit (pitch above 1): the source waits there.
    if (following && c.recording()) {
        const int64_t limit = std::max<int64_t>(0, c.writePosition() - margin);
        if (position_ > double(limit)) position_ = double(limit);
    }
    // A clip that does not loop is over as soon as its last frame has played.
    if (playing_ && !loop_ && position_ >= double(len) && !c.recording()) stopPlaying();
    std::fill(left + i, left + frames, 0.0f);
    std::fill(right + i, right + frames, 0.0f);
}

}  // namespace ph
