/*
 * Runs the one current recording: each update pulls raw frames from the backend, cleans them,
 * resamples them to the clip's rate and writes them as 16-bit samples. A set clip_ means that a
 * recording runs, while hearing_ says whether the backend opened for it, so a recording can run
 * without filling. The backend can be swapped in the middle of a recording, which reopens it and
 * rebuilds the resampler but keeps the clip and its write position.
 */
#include "platform/audio/MicrophoneInput.h"

#include <algorithm>

#include "platform/audio/CleanSample.h"
#include "platform/audio/StreamMicBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace ph {

MicrophoneInput::~MicrophoneInput() { shutdown(); }

void MicrophoneInput::shutdown() {
    // Others may still hold the clip, so its flag is cleared before this reference is dropped.
    // Unlike finish(), this logs no end event.
    if (clip_) clip_->recording_ = false;
    clip_.reset();
    resampler_.reset();
    hearing_ = false;
    backend_.reset();
}

void MicrophoneInput::setBackend(std::unique_ptr<MicBackend> backend) {
    if (backend_ && clip_) backend_->close();
    backend_ = std::move(backend);
    // A new backend may report its own problem once, even if the one before it already did.
    problemReported_ = false;
    if (clip_) openBackend();
}

// Needs a running recording, because the resampler is built for the clip's frequency. It is
// rebuilt on each open, since the backend's rate and channel count may differ.
void MicrophoneInput::openBackend() {
    hearing_ = false;
    resampler_.reset();
    std::string problem = "no microphone";
    if (backend_ && backend_->open(problem)) {
        hearing_ = true;
        resampler_ = std::make_unique<StreamResampler>(backend_->rate(), backend_->channels(), clip_->frequency());
        return;
    }
    // Once per backend: the game goes on and the recording's position stays 0.
    if (!problemReported_) Engine::get().log().debug("microphone: " + problem + "; recordings stay silent");
    problemReported_ = true;
}

AudioClipPtr MicrophoneInput::start(bool loop, int lengthSeconds, int frequency) {
    // Checked before the running recording is touched, so a bad call leaves that one going.
    if (lengthSeconds < 1 || lengthSeconds > 3600 || frequency < 1000 || frequency > 192000) {
        Engine::get().log().debug("Microphone.start: length " + std::to_string(lengthSeconds) + " s at " +
                                  std::to_string(frequency) + " Hz is out of range (1 to 3600 s, 1000 to 192000 Hz)");
        return nullptr;
    }
    if (clip_) finish("replaced");
    clip_ = std::make_shared<AudioClip>("microphone", int64_t(lengthSeconds) * frequency, 1, frequency);
    clip_->recording_ = true;
    loop_ = loop;
    openBackend();
    Engine::get().log().write({{"event", "mic"},
                               {"action", "start"},
                               {"loop", loop},
                               {"length", lengthSeconds},
                               {"frequency", frequency},
                               {"backend", backend_ ? backend_->kind() : "none"},
                               {"hearing", hearing_}});
    return clip_;
}

void MicrophoneInput::end() {
    if (clip_) finish("end");
}

void MicrophoneInput::finish(const char* reason) {
    // Read before clip_ is reset, as the log line below still needs the position.
    const int64_t at = clip_->writePos_;
    clip_->recording_ = false;
    clip_.reset();
    resampler_.reset();
    if (backend_ && hearing_) backend_->close();
    hearing_ = false;
    Engine::get().log().write({{"event", "mic"}, {"action", "end"}, {"reason", reason}, {"position", at}});
}

int64_t MicrophoneInput::position() const noexcept { return clip_ ? clip_->writePos_ : 0; }

void MicrophoneInput::inject(std::span<const float> interleaved, int channels, int rate) {
    auto* stream = dynamic_cast<StreamMicBackend*>(backend_.get());
    // Only an injected stream of the same format can be extended. Otherwise a new one, starting at
    // the clock of the last update, replaces the backend.
    const bool sameStream = stream && std::string(stream->kind()) == "injected" && stream->channels() == channels &&
                            stream->rate() == rate;
    if (!sameStream) {
        auto fresh = std::make_unique<StreamMicBackend>("injected", std::vector<float>{}, channels, rate, now_);
        stream = fresh.get();
        setBackend(std::move(fresh));
    }
    stream->append(interleaved);
}

void MicrophoneInput::update(double now) {
    now_ = now;
    if (!backend_) return;
    // With nobody recording, the backend still reads so that it drops what arrived; the next
    // recording then does not begin with old sound.
    if (!clip_ || !hearing_) return backend_->read(now, nullptr);
    raw_.clear();
    backend_->read(now, &raw_);
    // Before the resampler, whose filter would spread a NaN over its neighbours; again after it,
    // as its ringing may go a little past ±1.
    for (float& x : raw_) x = cleanSample(x);
    converted_.clear();
    resampler_->process(raw_, converted_);
    for (float& x : converted_) x = cleanSample(x);
    write(converted_.data(), converted_.size());
}

// Writes in runs that stop at the end of the clip. For a looping clip of 1000 frames at position
// 900, 250 new frames go in as 100 up to the end and 150 from the start, leaving the position at
// 150.
void MicrophoneInput::write(const float* mono, size_t frames) {
    while (frames > 0 && clip_) {
        AudioClip& c = *clip_;
        const int64_t room = c.frames_ - c.writePos_;
        const int64_t n = std::min<int64_t>(room, static_cast<int64_t>(frames));
        std::transform(mono, mono + n, c.pcm_.get() + c.writePos_, AudioClip::toPcm16);
        c.writePos_ += n;
        mono += n;
        frames -= static_cast<size_t>(n);
        if (c.writePos_ < c.frames_) continue;
        // finish() lets go of the clip that c refers to, so nothing may use c after it; frames
        // left over are dropped.
        if (!loop_) return finish("full");
        c.writePos_ = 0;
        c.wrapped_ = true;
    }
}

}  // namespace ph
