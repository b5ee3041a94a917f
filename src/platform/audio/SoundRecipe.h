#pragma once
// One sound of assets/sounds.json, read and checked: what SoundSynth renders. The format is
// written down in docs/audio.md; the defaults below are the format's.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Value.h"

namespace ph {

class ContentReader;

namespace synth {

/// A value over a layer's time: a constant, a sweep [from, to] across the layer, or points
/// (seconds from the layer's start, value); exponential (even in pitch) or linear between points.
struct Curve {
    std::vector<std::pair<double, double>> points;
    bool relative = false;  // point times are fractions of the layer's length
    bool exponential = true;
    [[nodiscard]] bool constant() const { return points.size() == 1; }
    [[nodiscard]] double first() const { return points.front().second; }
};

/// ADSR over the layer's length (the release ends with the layer), or points joined linearly.
struct Envelope {
    bool points = false;
    Curve levels;
    double attack = 0.005, hold = 0.0, decay = 0.0, sustain = 1.0, release = 0.01;
    bool exponential = true;
};

/// The three formant frequencies of a vowel, Hz.
struct Formant {
    double f[3];
};

/// A biquad whose frequency follows a curve, or a formant filter morphing through vowels.
struct Filter {
    enum Kind { None, LowPass, HighPass, BandPass, Vowel } kind = None;
    Curve freq;
    double q = 0.707;
    std::vector<Formant> vowels;  // Vowel: morphs from the first to the last across the layer
    double shift = 1.0;
};

/// What a tone's voices sound like (Harmonics: the layer's partials).
enum class Wave { Sine, Triangle, Square, Saw, Pulse, Harmonics };
enum class Noise { White, Pink, Brown };

/// Vibrato and jitter (depth in semitones), tremolo (depth 0 to 1); off while rate or depth is 0.
struct Modulation {
    double rate = 0.0, depth = 0.0, delay = 0.0;
    [[nodiscard]] bool on() const { return rate > 0.0 && depth > 0.0; }
};

/// A layer played `count` times, `every` seconds apart, each time moved in pitch and level.
struct Repeat {
    int count = 1;
    double every = 0.0, transpose = 0.0, fade = 1.0, jitter = 0.0, scatter = 0.0;
};

/// One voice of a sound (or a track's instrument, whose notes give the frequencies).
struct Layer {
    bool noise = false;
    Wave wave = Wave::Sine;
    double width = 0.5;
    std::vector<double> harmonics;
    std::vector<Curve> voices;  // frequency of each voice (a chord has several)
    Noise color = Noise::White;
    Modulation vibrato, jitter, tremolo;
    Filter filter;
    Envelope envelope;
    double drive = 0.0, gain = 1.0, start = 0.0, length = -1.0;
    Repeat repeat;
};

/// One note of a track, in beats from the sound's start.
struct Note {
    double beat = 0.0, beats = 1.0;
    std::vector<double> freqs;  // empty: a hit of the track's sound
};

/// Notes at the sound's tempo, played by an instrument or as hits of another sound.
struct Track {
    Layer instrument;
    AudioClipPtr sound;
    double gain = 1.0, legato = 0.9;
    std::vector<Note> notes;
    double totalBeats = 0.0;
};

}  // namespace synth

/// A whole sound: its length and loop, its layers and music tracks, its level and echo.
struct SoundRecipe {
    /// Finds another sound by name for a track's "sound" (nullptr when there is none).
    using Lookup = std::function<AudioClipPtr(const std::string& name)>;

    double length = 0.0;  // seconds
    bool loop = false;
    bool wrapSeam = false;  // loops: fold the tail onto the start (music) instead of crossfading
    double seam = 0.1;      // crossfade (or wrap tail) seconds
    double peak = 0.8;
    uint64_t seed = 0;
    std::vector<synth::Layer> layers;
    double tempo = 0.0;
    std::vector<synth::Track> tracks;
    double echoDelay = 0.0, echoFeedback = 0.0, echoMix = 0.0;

    /// Reads the recipe of the sound `name` into `out`. False, with every problem recorded at its
    /// place ("...: layer 2: \"filter\": \"q\" is a number from 0.1 to 40"), when it is bad;
    /// `out` is then left as it was.
    [[nodiscard]] static bool read(const std::string& name, const ContentReader& recipe, const Lookup& lookup,
                                   SoundRecipe& out);
    /// The same for a recipe with no file: False with every problem in `error`, one line each.
    [[nodiscard]] static bool read(const std::string& name, const Value& recipe, const Lookup& lookup,
                                   SoundRecipe& out, std::string& error);
};

}  // namespace ph
