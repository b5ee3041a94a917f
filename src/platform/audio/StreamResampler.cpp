/*
 * Mixes interleaved blocks down to mono and appends them to `out` at the output rate. The
 * converter exists only when the rates differ and lives as long as the object, so its filter
 * carries over from block to block. Blocks of one stream must therefore come in order, and each
 * stream needs its own object.
 */
#include "platform/audio/StreamResampler.h"

#include <samplerate.h>

#include <cmath>

#include "platform/core/Assert.h"

namespace ph {

StreamResampler::StreamResampler(int inRate, int inChannels, int outRate)
    : ratio_(double(outRate) / double(inRate)), channels_(inChannels) {
    PH_ASSERT(inRate > 0 && outRate > 0 && inChannels > 0, "resampling needs rates and channels");
    if (inRate != outRate) {
        int error = 0;
        // One channel is enough, since process mixes down before converting.
        state_ = src_new(SRC_SINC_FASTEST, 1, &error);
        PH_ASSERT(state_ != nullptr, "libsamplerate could not start a converter");
    }
}

StreamResampler::~StreamResampler() {
    if (state_) src_delete(state_);
}

void StreamResampler::process(std::span<const float> interleaved, std::vector<float>& out) {
    const size_t frames = interleaved.size() / size_t(channels_);
    if (frames == 0) return;
    const float* in = interleaved.data();
    if (channels_ == 1) {
        mono_.assign(in, in + frames);
    } else {
        mono_.resize(frames);
        // The mean of the channels, so the mix is never louder than the loudest of them.
        const float scale = 1.0f / float(channels_);
        for (size_t f = 0; f < frames; ++f) {
            float sum = 0.0f;
            for (int c = 0; c < channels_; ++c) sum += in[f * size_t(channels_) + size_t(c)];
            mono_[f] = sum * scale;
        }
    }
    if (!state_) {
        out.insert(out.end(), mono_.begin(), mono_.end());
        return;
    }
    SRC_DATA d{};
    d.data_in = mono_.data();
    d.input_frames = static_cast<long>(frames);
    d.src_ratio = ratio_;
    // More input may follow, so the converter can hold back samples that a later call brings out.
    d.end_of_input = 0;
    while (d.input_frames > 0) {
        // An estimate with some slack: 100 frames at ratio 2 get room for 264. The resize after
        // the call trims it to what was produced.
        const size_t room = static_cast<size_t>(std::ceil(double(d.input_frames) * ratio_)) + 64;
        const size_t at = out.size();
        out.resize(at + room);
        d.data_out = out.data() + at;
        d.output_frames = static_cast<long>(room);
        const int err = src_process(state_, &d);
        PH_ASSERT(err == 0, "libsamplerate failed on a stream it accepted");
        out.resize(at + static_cast<size_t>(d.output_frames_gen));
        d.data_in += d.input_frames_used;
        d.input_frames -= d.input_frames_used;
        // Stops when a pass neither takes nor gives anything, which would otherwise loop forever.
        if (d.input_frames_used == 0 && d.output_frames_gen == 0) break;
    }
}

}  // namespace ph
