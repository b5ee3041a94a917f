/*
 * Turns the latest samples of one channel into bin magnitudes. analyse drives it: it fetches the
 * plan for the size and the window's coefficients, writes the windowed history into the plan's
 * input buffer and transforms that into the caller's span. Plans and coefficients are built on
 * first use and kept, so only the first call for a size or window pays for them. The buffers
 * belong to the plan, so one Spectrum must not run two analyses at once.
 */
#include "platform/audio/Spectrum.h"

#include <kiss_fftr.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "platform/audio/SampleHistory.h"
#include "platform/core/Assert.h"

namespace ph {

namespace {

constexpr double kOutputRate = 44100.0;

// Dividing by n rather than n - 1 makes the window periodic: j = n would repeat j = 0. Hamming
// gives 0.08 at j = 0 and 1.0 at j = n / 2.
double windowValue(FftWindow w, double j, double n) {
    const double x = 2.0 * std::numbers::pi * j / n;
    switch (w) {
        case FftWindow::Rectangular: return 1.0;
        case FftWindow::Hamming: return 0.54 - 0.46 * std::cos(x);
        case FftWindow::Blackman: return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * x);
        case FftWindow::BlackmanHarris:
            return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2.0 * x) - 0.01168 * std::cos(3.0 * x);
    }
    return 1.0;
}

// in[j] = src[j] * w[j] over one run of the gather.
inline float* windowed(float* in, std::span<const float> src, const float* w) {
    const size_t n = src.size();
    const float* s = src.data();
    for (size_t j = 0; j < n; ++j) in[j] = s[j] * w[j];
    // The next free place in the input, so that the runs can be chained.
    return in + n;
}

}  // namespace

struct Spectrum::Plan {
    int64_t bins = 0;
    kiss_fftr_cfg cfg = nullptr;
    std::vector<float> input;            // 2n windowed samples
    std::vector<kiss_fft_cpx> output;    // n + 1 complex bins
    std::vector<float> windows[4];       // scaled coefficients, made on first use
    ~Plan() { kiss_fftr_free(cfg); }
};

Spectrum::Spectrum() = default;
Spectrum::~Spectrum() = default;

bool Spectrum::validBins(int64_t n) noexcept {
    // The range is tested first, so a negative count never reaches the unsigned cast.
    return n >= kMinBins && n <= kMaxBins && std::has_single_bit(static_cast<uint64_t>(n));
}

// Bin 372 of 8192 gives 372 * 44100 / 16384, about 1001.3 Hz.
double Spectrum::binFrequency(int64_t k, int64_t n) noexcept { return double(k) * kOutputRate / double(2 * n); }

Spectrum::Plan& Spectrum::plan(int64_t bins) {
    // The exponent of the power of two: 64 goes to slot 6, 8192 to slot 13. Slots of unused sizes
    // stay null. Plans are held by pointer, so references to them survive the vector's growth.
    const size_t slot = static_cast<size_t>(std::countr_zero(static_cast<uint64_t>(bins)));
    if (plans_.size() <= slot) plans_.resize(slot + 1);
    if (!plans_[slot]) {
        auto p = std::make_unique<Plan>();
        p->bins = bins;
        p->cfg = kiss_fftr_alloc(static_cast<int>(2 * bins), 0, nullptr, nullptr);
        PH_ASSERT(p->cfg != nullptr, "KissFFT could not make a plan");
        p->input.resize(static_cast<size_t>(2 * bins));
        p->output.resize(static_cast<size_t>(bins + 1));
        plans_[slot] = std::move(p);
    }
    return *plans_[slot];
}

const std::vector<float>& Spectrum::coefficients(Plan& p, FftWindow window) {
    // Indexed by the enum's value, so a further window needs a larger array in Plan as well.
    std::vector<float>& w = p.windows[static_cast<int>(window)];
    if (!w.empty()) return w;
    const int64_t n = 2 * p.bins;
    std::vector<double> raw(static_cast<size_t>(n));
    double sum = 0.0;
    for (int64_t j = 0; j < n; ++j) sum += raw[size_t(j)] = windowValue(window, double(j), double(n));
    w.resize(static_cast<size_t>(n));
    // The coefficients now add up to 1, which is the division by the window's sum; a rectangular
    // window for 64 bins holds 1/128 throughout.
    for (int64_t j = 0; j < n; ++j) w[size_t(j)] = static_cast<float>(raw[size_t(j)] / sum);
    return w;
}

void Spectrum::transform(Plan& p, std::span<float> out) {
    kiss_fftr(p.cfg, p.input.data(), p.output.data());
    const kiss_fft_cpx* c = p.output.data();
    float* o = out.data();
    // The transform yields n + 1 bins; the last one, at half the sample rate, is left out.
    const size_t n = out.size();
    for (size_t k = 0; k < n; ++k) o[k] = std::sqrt(c[k].r * c[k].r + c[k].i * c[k].i);
}

void Spectrum::analyse(const SampleHistory& history, int channel, int64_t now, FftWindow window,
                       std::span<float> out) {
    const int64_t n = static_cast<int64_t>(out.size());
    PH_ASSERT(validBins(n), "spectrum sizes are powers of two from 64 to 8192");
    Plan& p = plan(n);
    const std::vector<float>& w = coefficients(p, window);
    const SampleHistory::View v = history.latest(2 * n, channel, now);
    float* in = p.input.data();
    const float* wj = w.data();
    in = std::fill_n(in, v.zerosBefore, 0.0f);
    // The window moves on past the padding too, so each sample keeps the coefficient of its place
    // in time.
    wj += v.zerosBefore;
    in = windowed(in, v.first, wj);
    wj += v.first.size();
    in = windowed(in, v.second, wj);
    std::fill_n(in, v.zerosAfter, 0.0f);
    transform(p, out);
}

}  // namespace ph
