#include "platform/audio/SynthBlocks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ph::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// ---------------------------------------------------------------------------------------------
// Curves.

// Fills out[0..n) with the curve over a layer of n samples: per-sample steps, no pow per sample.
void sampleCurve(const Curve& c, size_t n, float* out) {
    if (n == 0) return;
    if (c.constant()) {
        std::fill_n(out, n, static_cast<float>(c.first()));
        return;
    }
    const double scale = c.relative ? double(n) : kRate;
    size_t i = 0;
    const size_t firstAt = std::min(n, static_cast<size_t>(std::llround(c.points.front().first * scale)));
    for (; i < firstAt; ++i) out[i] = static_cast<float>(c.first());
    for (size_t s = 0; s + 1 < c.points.size() && i < n; ++s) {
        const auto [t0, v0] = c.points[s];
        const auto [t1, v1] = c.points[s + 1];
        const size_t end = std::min(n, static_cast<size_t>(std::llround(t1 * scale)));
        const double len = std::max(1.0, (t1 - t0) * scale);
        if (c.exponential && v0 > 0.0 && v1 > 0.0) {
            const double ratio = std::pow(v1 / v0, 1.0 / len);
            double v = v0 * std::pow(ratio, double(i) - t0 * scale);
            for (; i < end; ++i, v *= ratio) out[i] = static_cast<float>(v);
        } else {
            const double step = (v1 - v0) / len;
            const double base = v0 - step * t0 * scale;
            // 32-bit counters convert to double in vector registers (layers last under a minute).
            for (int32_t k = int32_t(i); k < int32_t(end); ++k) out[k] = static_cast<float>(base + step * double(k));
            i = std::max(i, end);
        }
    }
    for (; i < n; ++i) out[i] = static_cast<float>(c.points.back().second);
}

// ---------------------------------------------------------------------------------------------
// Envelopes: ADSR {"attack", "hold", "decay", "sustain", "release", "shape"} over the layer's
// length (the release ends with the layer), or points [[seconds, level], ...] joined linearly.

// Per-sample factor that takes a level to 1/1000 (-60 dB) over `seconds`.
double decayRatio(double seconds) { return std::pow(0.001, 1.0 / std::max(1.0, seconds * kRate)); }

// out[i] = shape(i, r^i) for i < n, with four independent products in flight (no chain of
// multiplications one sample long).
template <class Shape>
void decayInto(float* out, size_t n, double r, Shape shape) {
    const double r4 = r * r * r * r;
    double x[4] = {1.0, r, r * r, r * r * r};
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (size_t k = 0; k < 4; ++k) {
            out[i + k] = shape(i + k, static_cast<float>(x[k]));
            x[k] *= r4;
        }
    for (size_t k = 0; i < n; ++i, ++k) out[i] = shape(i, static_cast<float>(x[k]));
}

void sampleEnvelope(const Envelope& e, size_t n, float* out) {
    if (e.points) return sampleCurve(e.levels, n, out);
    const size_t a = std::min(n, size_t(e.attack * kRate));
    const size_t h = std::min(n, a + size_t(e.hold * kRate));
    const size_t d = std::min(n, h + size_t(e.decay * kRate));
    size_t i = 0;
    for (; i < a; ++i) out[i] = static_cast<float>(double(i) / double(a));
    for (; i < h; ++i) out[i] = 1.0f;
    if (e.exponential) {
        const float s = static_cast<float>(e.sustain);
        decayInto(out + i, d - i, decayRatio(e.decay), [s](size_t, float x) { return s + (1.0f - s) * x; });
        i = d;
    } else {
        const double len = std::max<double>(1.0, double(d - h));
        for (; i < d; ++i) out[i] = static_cast<float>(1.0 - (1.0 - e.sustain) * double(i - h) / len);
    }
    for (; i < n; ++i) out[i] = static_cast<float>(e.sustain);
    // The release takes whatever level the layer has reached down to silence at its end.
    const size_t rel = std::min(n, size_t(e.release * kRate));
    if (rel == 0) return;
    const size_t from = n - rel;
    if (e.exponential) {
        // Down to -60 dB, less a ramp of that last thousandth, so that it ends at 0.
        float* o = out + from;
        const float ramp = 0.001f / float(rel);
        decayInto(o, rel, decayRatio(e.release), [o, ramp](size_t j, float x) { return o[j] * (x - ramp * float(j)); });
    } else {
        for (size_t j = from; j < n; ++j) out[j] *= static_cast<float>(1.0 - double(j - from) / double(rel));
    }
}

// ---------------------------------------------------------------------------------------------
// Filters: RBJ biquads, the frequency following a curve (coefficients every 32 samples).

struct Biquad {
    enum Kind { LowPass, HighPass, BandPass };
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    void set(Kind k, double f, double q) {
        f = std::clamp(f, 10.0, 0.45 * kRate);
        const double w = kTwoPi * f / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
        switch (k) {
            case LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
            case HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
            case BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
        }
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    }
    double step(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

constexpr double kFormantGain[3] = {1.0, 0.55, 0.3};
constexpr double kFormantQ[3] = {6.0, 9.0, 12.0};

void applyFilter(const Filter& f, std::vector<float>& buf, std::vector<float>& scratch) {
    const size_t n = buf.size();
    if (f.kind == Filter::None || n == 0) return;
    constexpr size_t kBlock = 32;
    if (f.kind == Filter::Vowel) {
        // The three formants side by side in one pass: three independent filters at once.
        Biquad bq[3];
        scratch.resize(n);
        for (size_t i = 0; i < n; i += kBlock) {
            double x = f.vowels.size() > 1 ? double(i) / double(n) * double(f.vowels.size() - 1) : 0.0;
            const size_t v0 = std::min(f.vowels.size() - 1, static_cast<size_t>(x));
            const size_t v1 = std::min(f.vowels.size() - 1, v0 + 1);
            x -= double(v0);
            for (int k = 0; k < 3; ++k)
                bq[k].set(Biquad::BandPass, (f.vowels[v0].f[k] * (1 - x) + f.vowels[v1].f[k] * x) * f.shift, kFormantQ[k]);
            const size_t end = std::min(n, i + kBlock);
            for (size_t j = i; j < end; ++j)
                scratch[j] = static_cast<float>(kFormantGain[0] * bq[0].step(buf[j]) + kFormantGain[1] * bq[1].step(buf[j]) +
                                                kFormantGain[2] * bq[2].step(buf[j]));
        }
        buf.swap(scratch);
        return;
    }
    const Biquad::Kind kind = f.kind == Filter::LowPass ? Biquad::LowPass
                              : f.kind == Filter::HighPass ? Biquad::HighPass
                                                           : Biquad::BandPass;
    Biquad bq;
    if (f.freq.constant()) {
        bq.set(kind, f.freq.first(), f.q);
        for (size_t i = 0; i < n; ++i) buf[i] = static_cast<float>(bq.step(buf[i]));
        return;
    }
    scratch.resize(n);
    sampleCurve(f.freq, n, scratch.data());
    for (size_t i = 0; i < n; i += kBlock) {
        bq.set(kind, scratch[i], f.q);
        const size_t end = std::min(n, i + kBlock);
        for (size_t j = i; j < end; ++j) buf[j] = static_cast<float>(bq.step(buf[j]));
    }
}

// ---------------------------------------------------------------------------------------------
// Oscillators and noise.

struct SineTable {
    static constexpr int kSize = 4096;
    float t[kSize + 1];
    SineTable() {
        for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    // phase in cycles, [0, 1)
    [[nodiscard]] float at(double phase) const {
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return t[i] + (t[i + 1] - t[i]) * f;
    }
};
const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

// Smooths the steps of saw and square waves (polyBLEP) so that high notes do not alias.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}


// ---------------------------------------------------------------------------------------------
// Layers.

// Smoothed random values in [-1, 1], a new target `rate` times a second.
struct Wander {
    double from = 0, to = 0, pos = 1, step = 0;
    Wander(double rate, Rng& rng) : step(rate / kRate) { to = rng.bipolar(); }
    double next(Rng& rng) {
        pos += step;
        if (pos >= 1.0) {
            pos -= 1.0;
            from = to;
            to = rng.bipolar();
        }
        const double s = pos * pos * (3.0 - 2.0 * pos);
        return from + (to - from) * s;
    }
};


// sin(2 pi x) for x in [0, 1), without branches or tables, so that loops over arrays of phases
// vectorise: fold to a quarter wave, then an odd polynomial (error below 4e-6).
inline float sinCycles(float x) {
    const float t = x - (x >= 0.5f ? 1.0f : 0.0f);      // [-0.5, 0.5)
    const float a = std::abs(t);
    const float q = std::min(a, 0.5f - a);                // [0, 0.25]
    const float z = q * static_cast<float>(kTwoPi);
    const float z2 = z * z;
    const float s = z * (1.0f + z2 * (-1.0f / 6 + z2 * (1.0f / 120 + z2 * (-1.0f / 5040 + z2 * (1.0f / 362880)))));
    return std::copysign(s, t);
}

void renderNoise(const Layer& l, std::vector<float>& out, Rng& rng) {
    double b0 = 0, b1 = 0, b2 = 0, brown = 0;
    for (float& s : out) {
        const double w = rng.bipolar();
        switch (l.color) {
            case Noise::White: s = static_cast<float>(w); break;
            case Noise::Pink:
                // Paul Kellet's economy pink filter.
                b0 = 0.99765 * b0 + w * 0.0990460;
                b1 = 0.96300 * b1 + w * 0.2965164;
                b2 = 0.57000 * b2 + w * 1.0526913;
                s = static_cast<float>((b0 + b1 + b2 + w * 0.1848) * 0.25);
                break;
            case Noise::Brown:
                brown = (brown + 0.02 * w) / 1.02;
                s = static_cast<float>(brown * 3.5);
                break;
        }
    }
}

// 2^x for |x| up to about 1 (pitch wobbles of up to an octave): a short polynomial, within 2e-6.
inline double exp2Small(double x) {
    const double y = x * 0.69314718055994531;
    return 1.0 + y * (1.0 + y * (0.5 + y * (1.0 / 6 + y * (1.0 / 24 + y * (1.0 / 120 + y * (1.0 / 720))))));
}

// Per-sample phase steps (cycles) of one voice: its curve, transposed, with vibrato and jitter.
// True when every step is the same (a steady note).
bool voiceSteps(const Layer& l, const Curve& voice, double ratio, size_t n, Scratch& sc, Rng& rng) {
    sc.freq.resize(n);
    const bool modulated = l.vibrato.on() || l.jitter.on();
    if (voice.constant() && !modulated) {
        std::fill_n(sc.freq.data(), n, static_cast<float>(std::min(voice.first() * ratio / kRate, 0.49)));
        return true;
    }
    sampleCurve(voice, n, sc.freq.data());
    const SineTable& sine = sineTable();
    Wander wander(std::max(l.jitter.rate, 0.01), rng);
    double vibPhase = 0.0;
    const double vibStep = l.vibrato.rate / kRate;
    for (size_t i = 0; i < n; ++i) {
        double f = sc.freq[i] * ratio;
        if (modulated) {
            double semis = 0.0;
            if (l.vibrato.on()) {
                const double t = double(i) / kRate;
                const double fadeIn = std::clamp((t - l.vibrato.delay) / 0.15, 0.0, 1.0);
                semis += l.vibrato.depth * fadeIn * sine.at(vibPhase);
                vibPhase += vibStep;
                if (vibPhase >= 1.0) vibPhase -= 1.0;
            }
            if (l.jitter.on()) semis += l.jitter.depth * wander.next(rng);
            f *= exp2Small(semis / 12.0);
        }
        sc.freq[i] = static_cast<float>(std::min(f / kRate, 0.49));
    }
    return false;
}

const std::vector<float>& harmonicTable(const Layer& l, size_t count, Scratch& sc) {
    const std::vector<double> levels(l.harmonics.begin(), l.harmonics.begin() + std::ptrdiff_t(count));
    for (auto& t : sc.tables)
        if (t.levels == levels) return t.samples;
    HarmonicTable t;
    t.levels = levels;
    t.samples.resize(kTableSize + 1);
    for (int i = 0; i <= kTableSize; ++i) {
        double v = 0.0;
        for (size_t k = 0; k < count; ++k) v += levels[k] * std::sin(kTwoPi * double(k + 1) * i / kTableSize);
        t.samples[size_t(i)] = static_cast<float>(v);
    }
    sc.tables.push_back(std::move(t));
    return sc.tables.back().samples;
}

// Adds one voice whose phase steps are in `steps`. The phases are laid out first; each wave is
// then one loop over arrays.
void addVoice(const Layer& l, const float* steps, bool steady, double phase0, std::vector<float>& out, Scratch& sc) {
    const size_t n = out.size();
    float* o = out.data();
    sc.phase.resize(n);
    float* ph = sc.phase.data();
    if (steady) {
        // A steady note's phase in closed form: no chain of additions from sample to sample.
        // 32-bit counters convert to double in vector registers; n and x stay far below 2^31.
        const double dt = steps[0];
        const int32_t count = static_cast<int32_t>(n);
        for (int32_t i = 0; i < count; ++i) {
            const double x = phase0 + double(i) * dt;
            ph[i] = static_cast<float>(x - double(static_cast<int32_t>(x)));
        }
    } else {
        double phase = phase0;
        for (size_t i = 0; i < n; ++i) {
            ph[i] = static_cast<float>(phase);
            phase += steps[i];
            if (phase >= 1.0) phase -= 1.0;
        }
    }
    switch (l.wave) {
        case Wave::Sine:
            for (size_t i = 0; i < n; ++i) o[i] += sinCycles(ph[i]);
            break;
        case Wave::Triangle:
            for (size_t i = 0; i < n; ++i) o[i] += 1.0f - 4.0f * std::abs(ph[i] - 0.5f);
            break;
        case Wave::Saw:
            for (size_t i = 0; i < n; ++i)
                o[i] += static_cast<float>(2.0 * ph[i] - 1.0 - polyBlep(ph[i], steps[i]));
            break;
        case Wave::Square:
        case Wave::Pulse: {
            // A pulse w of the cycle high averages 2w - 1: taken off, so that no offset is left.
            const double w = l.wave == Wave::Square ? 0.5 : l.width;
            const double offset = 2.0 * w - 1.0;
            for (size_t i = 0; i < n; ++i) {
                double p2 = ph[i] + 1.0 - w;
                if (p2 >= 1.0) p2 -= 1.0;
                o[i] += static_cast<float>((ph[i] < w ? 1.0 : -1.0) - offset + polyBlep(ph[i], steps[i]) -
                                           polyBlep(p2, steps[i]));
            }
            break;
        }
        case Wave::Harmonics: {
            // Partials above 20 kHz (at the voice's highest pitch) are left out.
            float top = steps[0];
            if (!steady)
                for (size_t i = 0; i < n; ++i) top = std::max(top, steps[i]);
            size_t count = l.harmonics.size();
            while (count > 1 && double(top) * kRate * double(count) > 20000.0) --count;
            const float* table = harmonicTable(l, count, sc).data();
            for (size_t i = 0; i < n; ++i) {
                const float x = ph[i] * float(kTableSize);
                const int k = static_cast<int>(x);
                const float f = x - float(k);
                o[i] += table[k] + (table[k + 1] - table[k]) * f;
            }
            break;
        }
    }
}

void renderTone(const Layer& l, double transpose, std::vector<float>& out, Scratch& sc, Rng& rng) {
    const double ratio = std::exp2(transpose / 12.0);
    for (const Curve& voice : l.voices) {
        const bool steady = voiceSteps(l, voice, ratio, out.size(), sc, rng);
        const double phase = rng.uniform() * (l.voices.size() > 1 ? 1.0 : 0.0);
        addVoice(l, sc.freq.data(), steady, phase, out, sc);
    }
}

// A tanh-like saturation (rational, exact at 0 and flat at +-1 beyond |x| = 3) for "drive".
inline float softClip(float x) {
    const float c = std::clamp(x, -3.0f, 3.0f);
    return c * (27.0f + c * c) / (27.0f + 9.0f * c * c);
}

}  // namespace

double envelopeRelease(const Envelope& e) { return e.points ? 0.0 : e.release; }

double audibleLength(const Envelope& e, double length) {
    if (e.points || e.sustain > 0.0 || e.decay <= 0.0) return length;
    return std::min(length, e.attack + e.hold + e.decay);
}

void renderLayer(const Layer& l, double transpose, std::vector<float>& out, Scratch& sc, Rng& rng) {
    const size_t n = out.size();
    std::fill(out.begin(), out.end(), 0.0f);
    if (l.noise) renderNoise(l, out, rng);
    else renderTone(l, transpose, out, sc, rng);
    applyFilter(l.filter, out, sc.tmp);
    sc.env.resize(n);
    float* env = sc.env.data();
    sampleEnvelope(l.envelope, n, env);
    if (l.tremolo.on()) {
        // The tremolo starts at full level (the cosine's top) and dips by `depth`.
        const SineTable& sine = sineTable();
        double phase = 0.25;
        const double step = l.tremolo.rate / kRate;
        for (size_t i = 0; i < n; ++i) {
            env[i] *= static_cast<float>(1.0 - l.tremolo.depth * (0.5 - 0.5 * sine.at(phase)));
            phase += step;
            if (phase >= 1.0) phase -= 1.0;
        }
    }
    float* o = out.data();
    const float gain = static_cast<float>(l.gain);
    if (l.drive > 0.0) {
        const float drive = static_cast<float>(l.drive);
        const float norm = gain / softClip(drive);
        for (size_t i = 0; i < n; ++i) o[i] = softClip(drive * o[i] * env[i]) * norm;
    } else {
        for (size_t i = 0; i < n; ++i) o[i] = o[i] * env[i] * gain;
    }
}

}  // namespace ph::synth
