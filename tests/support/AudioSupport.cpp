/*
 * Makes sound for tests: computes sines, puts clips into the engine's sound bank, describes a
 * scene with a source, and writes WAV files through libsndfile. addClip() reaches the bank through
 * audio(), so these two need a running engine, while the other helpers work without one.
 */
#include "support/AudioSupport.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>

#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace test {

std::vector<float> sine(double hz, double seconds, double amplitude, int rate) {
    // Rounded rather than cut off, so a product that falls just below a whole number does not lose
    // a sample.
    std::vector<float> s(static_cast<size_t>(std::llround(seconds * rate)));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * double(i) / rate));
    return s;
}

ph::AudioService& audio() {
    ph::AudioService* a = ph::service<ph::AudioService>();
    EXPECT_NE(a, nullptr) << "no audio service";
    return *a;
}

ph::AudioClipPtr addClip(const std::string& name, std::vector<float> samples, int channels, int rate) {
    auto clip = ph::AudioClip::fromSamples(name, std::move(samples), channels, rate);
    audio().bank().add(clip);
    return clip;
}

ph::Value speakerScene(const ph::Value& sourceFields) {
    return {{"objects", {{{"name", "Speaker"}, {"components", {{{"type", "AudioSource"}, {"fields", sourceFields}}}}}}}};
}

void writeWav(const std::string& path, const std::vector<float>& interleaved, int channels, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // libsndfile counts frames here, not single values: 8 interleaved floats in stereo are 4
    // frames.
    sf_writef_float(f, interleaved.data(), static_cast<sf_count_t>(interleaved.size() / size_t(channels)));
    sf_close(f);
}

}  // namespace test
