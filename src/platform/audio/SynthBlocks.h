#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace ph::synth {

// The building blocks of a synthesised sound: curves, envelopes, filters, oscillators and noise,
// put together into one instance of a layer. SoundSynth arranges those instances into a sound.

/// Samples per second of every synthesised sound.
constexpr double kRate = 44100.0;

/// The sounds' random numbers: xorshift, the same sequence on every machine for a seed.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ull;
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double bipolar() { return uniform() * 2.0 - 1.0; }
};

/// Samples in one cycle of a harmonic table.
constexpr int kTableSize = 2048;
/// One cycle of a sum of partials, for Wave::Harmonics: a table read per sample whatever the count.
struct HarmonicTable {
    std::vector<double> levels;
    std::vector<float> samples;  // kTableSize + 1 (the first repeated at the end)
};

/// Working memory of the layers rendered one after another (and the harmonic tables they made).
struct Scratch {
    std::vector<float> freq, env, tmp, phase;
    std::vector<HarmonicTable> tables;
};

/// The release of an envelope, in seconds (none for an envelope given as points).
[[nodiscard]] double envelopeRelease(const Envelope& e);
/// How long an envelope sounds: one that decays to silence is over after its decay, whatever
/// length its layer or note has (the rest need not be rendered).
[[nodiscard]] double audibleLength(const Envelope& e, double length);
/// One instance of a layer (one repeat, or one note of a track), `transpose` semitones up:
/// out.size() samples into `out`, drawing its noise, phases and wobbles from `rng`.
void renderLayer(const Layer& l, double transpose, std::vector<float>& out, Scratch& sc, Rng& rng);

}  // namespace ph::synth
