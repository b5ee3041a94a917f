/*
 * Plays a fixed or growing list of samples as if a microphone were recording it. The clock alone
 * decides how much is heard: each read turns the time into a total of frames due and hands over
 * those beyond delivered_, filling up with silence where the stream has none. Heard frames stay in
 * samples_, so delivered_ is also the position in it.
 */
#include "platform/audio/StreamMicBackend.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"

namespace ph {

StreamMicBackend::StreamMicBackend(const char* kind, std::vector<float> samples, int channels, int rate, double origin)
    : kind_(kind), samples_(std::move(samples)), channels_(channels), rate_(rate), origin_(origin) {
    PH_ASSERT(channels_ > 0 && rate_ > 0, "a stream needs channels and a rate");
    PH_ASSERT(samples_.size() % size_t(channels_) == 0, "stream samples come in whole frames");
}

std::unique_ptr<StreamMicBackend> StreamMicBackend::fromWav(const std::string& path, std::string& problem) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        // There is no handle after a failed open, so the reason is asked for with null.
        problem = path + " cannot be read as sound (" + sf_strerror(nullptr) + ")";
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        sf_close(f);
        problem = path + ": no audio in the file";
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames) * size_t(info.channels));
    const sf_count_t got = sf_readf_float(f, samples.data(), info.frames);
    sf_close(f);
    // Keeps only the frames actually decoded, which may be fewer than the header promised; a
    // negative count becomes none.
    samples.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0)) * size_t(info.channels));
    return std::make_unique<StreamMicBackend>("wav", std::move(samples), info.channels, info.samplerate);
}

std::unique_ptr<StreamMicBackend> StreamMicBackend::silence() {
    return std::make_unique<StreamMicBackend>("silence", std::vector<float>{}, 1, 44100);
}

int64_t StreamMicBackend::dueFrames(double now) const {
    // A clock still before the origin gives 0. At 44,100 Hz and origin 0, 0.5 seconds gives 22050.
    return std::max<int64_t>(0, std::llround((now - origin_) * double(rate_)));
}

void StreamMicBackend::append(std::span<const float> samples) {
    PH_ASSERT(samples.size() % size_t(channels_) == 0, "injected samples come in whole frames");
    // The frames still to be heard start at delivered_; if the stream ran dry, pad it with
    // silence up to there so that the new samples come next.
    const size_t held = samples_.size() / size_t(channels_);
    // delivered_ runs on through silence: with 100 frames held and 250 delivered, 150 silent
    // frames are added first, or the new ones would count as already heard.
    if (static_cast<int64_t>(held) < delivered_) samples_.resize(size_t(delivered_) * size_t(channels_), 0.0f);
    samples_.insert(samples_.end(), samples.begin(), samples.end());
}

void StreamMicBackend::read(double now, std::vector<float>* out) {
    const int64_t due = dueFrames(now);
    // A clock that stands still or goes back delivers nothing, so no frame is heard twice.
    if (due <= delivered_) return;
    const int64_t count = due - delivered_;
    if (out) {
        const int64_t have = static_cast<int64_t>(samples_.size() / size_t(channels_));
        // With 100 frames held, 80 delivered and 50 due, 20 come from the stream and 30 stay zero.
        // Past the end the difference is negative and clamps to 0.
        const int64_t fromStream = std::clamp<int64_t>(have - delivered_, 0, count);
        const size_t at = out->size();
        out->resize(at + size_t(count) * size_t(channels_), 0.0f);
        if (fromStream > 0)
            std::copy_n(samples_.begin() + delivered_ * channels_, fromStream * channels_, out->begin() + at);
    }
    // Moves on even when `out` is null, which drops the frames. Taking the absolute total keeps
    // rounding from adding up over many reads.
    delivered_ = due;
}

}  // namespace ph
