// Audio costs per frame: mixing 16 playing sources for one 1/60 s frame (aim: under 50 us), the
// 8192-bin spectrum (aim: under 2% of a 60 Hz frame, 333 us) beside FFTW's real transform of the
// same size, and rendering the whole sound bank at start-up (aim: under 100 ms).
//
// FFTW is linked into this benchmark only, as the yardstick for KissFFT; the game never links it.
#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <kiss_fftr.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <vector>

#include "platform/Platform.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SampleHistory.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/Spectrum.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/SourceTree.h"

namespace {

constexpr int kFrame = 735;  // one 1/60 s frame at 44,100 Hz
constexpr int kBins = 8192;
constexpr int kSize = 2 * kBins;

std::vector<float> noise(size_t n, int channels) {
    std::vector<float> s(n * size_t(channels));
    uint32_t x = 12345;
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        v = float(x >> 8) / float(1 << 24) - 0.5f;
    }
    return s;
}

// A headless engine with its audio service and `n` sources playing looping clips: mono and
// stereo, at pitch 1 (straight copies) and at other pitches (interpolated); with `recordings`,
// mono 16-bit clips as the microphone fills (silent here: the values do not change the work).
struct Rig {
    ph::Engine engine;
    std::vector<ph::AudioSource*> sources;
    explicit Rig(int n, bool recordings = false) {
        ph::EngineConfig c;
        c.headless = true;
        c.render = false;
        c.settingsInMemory = true;
        c.echoDebug = false;
        ph::addEngineServices(engine, c);
        std::string error;
        engine.init(c, error);
        for (int i = 0; i < n; ++i) {
            const int channels = i % 4 == 3 && !recordings ? 2 : 1;
            auto clip = recordings ? std::make_shared<ph::AudioClip>("recording", 44100 + i * 1000, 1, 44100)
                                   : ph::AudioClip::fromSamples("clip", noise(44100 + size_t(i) * 1000, channels), channels, 44100);
            auto& obj = engine.world().createObject("Source");
            auto* s = obj.addComponent<ph::AudioSource>();
            s->setClip(clip);
            s->setLoop(true);
            s->setPitch(i % 2 == 0 ? 1.0f : 0.75f + 0.1f * float(i % 5));
            s->play();
            sources.push_back(s);
        }
        audio().mixer().mix(kFrame);  // buffers sized, histories made
    }
    ph::AudioService& audio() { return *engine.service<ph::AudioService>(); }
};

void MixSixteenSourcesForOneFrame(benchmark::State& state) {
    Rig rig(16);
    ph::AudioMixer& mixer = rig.audio().mixer();
    for (auto _ : state) {
        mixer.mix(kFrame);
        benchmark::DoNotOptimize(mixer.lastMix().data());
    }
    state.counters["ns_per_source_frame"] =
        benchmark::Counter(16.0 * kFrame * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixSixteenSourcesForOneFrame)->Unit(benchmark::kMicrosecond);

// The same with 16-bit recordings: each sample is converted as it is read.
void MixSixteenRecordingsForOneFrame(benchmark::State& state) {
    Rig rig(16, true);
    ph::AudioMixer& mixer = rig.audio().mixer();
    for (auto _ : state) {
        mixer.mix(kFrame);
        benchmark::DoNotOptimize(mixer.lastMix().data());
    }
    state.counters["ns_per_source_frame"] =
        benchmark::Counter(16.0 * kFrame * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixSixteenRecordingsForOneFrame)->Unit(benchmark::kMicrosecond);

// The whole call a behaviour makes: gather the latest 16384 output samples out of the source's
// history with the Blackman-Harris window, KissFFT's real transform, magnitudes of 8192 bins.
void SpectrumOf8192BinsKissFft(benchmark::State& state) {
    Rig rig(1);
    for (int i = 0; i < 30; ++i) rig.audio().mixer().mix(kFrame);
    std::vector<float> bins(kBins);
    for (auto _ : state) {
        rig.sources[0]->getSpectrumData(bins, 0, ph::FftWindow::BlackmanHarris);
        benchmark::DoNotOptimize(bins.data());
    }
}
BENCHMARK(SpectrumOf8192BinsKissFft)->Unit(benchmark::kMicrosecond);

// KissFFT's real transform of 16384 samples alone: the floor under the spectrum above.
void KissFftRealTransform16384(benchmark::State& state) {
    kiss_fftr_cfg cfg = kiss_fftr_alloc(kSize, 0, nullptr, nullptr);
    std::vector<float> in = noise(kSize, 1);
    std::vector<kiss_fft_cpx> out(kBins + 1);
    for (auto _ : state) {
        kiss_fftr(cfg, in.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    kiss_fftr_free(cfg);
}
BENCHMARK(KissFftRealTransform16384)->Unit(benchmark::kMicrosecond);

// FFTW's real transform of the same size (planned with FFTW_MEASURE, outside the timing).
void FftwRealTransform16384(benchmark::State& state) {
    float* in = fftwf_alloc_real(kSize);
    fftwf_complex* out = fftwf_alloc_complex(kBins + 1);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(kSize, in, out, FFTW_MEASURE);
    const std::vector<float> src = noise(kSize, 1);
    std::copy(src.begin(), src.end(), in);
    for (auto _ : state) {
        fftwf_execute(plan);
        benchmark::DoNotOptimize(out);
    }
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);
}
BENCHMARK(FftwRealTransform16384)->Unit(benchmark::kMicrosecond);

// The same spectrum as SpectrumOf8192BinsKissFft with FFTW doing the transform: the same
// gather-and-window pass from the same history, the same magnitudes.
void SpectrumOf8192BinsFftw(benchmark::State& state) {
    ph::SampleHistory history;
    const std::vector<float> left = noise(kSize, 1);
    history.append(0, left, left);
    float* in = fftwf_alloc_real(kSize);
    fftwf_complex* out = fftwf_alloc_complex(kBins + 1);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(kSize, in, out, FFTW_MEASURE);
    std::vector<float> window(kSize);
    double sum = 0.0;
    for (int j = 0; j < kSize; ++j) {
        const double x = 2.0 * std::numbers::pi * j / kSize;
        sum += window[size_t(j)] = float(0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x));
    }
    for (float& w : window) w = float(w / sum);
    std::vector<float> bins(kBins);
    for (auto _ : state) {
        const ph::SampleHistory::View v = history.latest(kSize, 0, kSize);
        float* p = in;
        const float* w = window.data();
        for (float s : v.first) *p++ = s * *w++;
        for (float s : v.second) *p++ = s * *w++;
        fftwf_execute(plan);
        for (int k = 0; k < kBins; ++k) bins[size_t(k)] = std::sqrt(out[k][0] * out[k][0] + out[k][1] * out[k][1]);
        benchmark::DoNotOptimize(bins.data());
    }
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);
}
BENCHMARK(SpectrumOf8192BinsFftw)->Unit(benchmark::kMicrosecond);

// Rendering every recipe of assets/sounds.json, as start-up does the first time (no cache).
void RenderTheSoundBank(benchmark::State& state) {
    std::ifstream file(ph::sourceTreeDir() + "/assets/sounds.json");
    const ph::Value sounds = ph::Value::parse(file);
    for (auto _ : state) {
        std::map<std::string, ph::AudioClipPtr> clips;
        std::string error;
        if (!ph::SoundBank::render(sounds, "sounds.json", clips, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(clips.size());
    }
}
BENCHMARK(RenderTheSoundBank)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
