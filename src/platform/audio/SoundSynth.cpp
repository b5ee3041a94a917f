/*
 * Renders a recipe into one mono clip by adding everything into a single float buffer. The recipe
 * is read first; layers and tracks are then mixed in, echo runs over the mix, and the ends are
 * closed into a loop or faded. Echo has to come before the loop is closed, so that the echoes in
 * the tail are carried into the start. Normalising comes last because each earlier step can change
 * the peak. Layers and tracks borrow the same scratch memory one after the other.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <span>

#include "platform/audio/SoundRecipe.h"
#include "platform/audio/SynthBlocks.h"
#include "platform/core/ContentReader.h"
#include "platform/core/Json.h"

namespace ph {

using namespace synth;

namespace {

// ---------------------------------------------------------------------------------------------
// The whole sound: layers, then music tracks, then echo, the loop's seam and the level.

void addAt(std::vector<float>& dst, std::span<const float> src, int64_t at) {
    // Clips the source to the indices that land inside dst, so callers may place sounds partly or
    // wholly outside. With 10 samples in dst, 5 in src and at = 8, only i = 0 and 1 are added;
    // with at = -2 the first two are skipped.
    const int64_t from = std::max<int64_t>(0, -at);
    const int64_t to = std::min<int64_t>(int64_t(src.size()), int64_t(dst.size()) - at);
    if (to <= from) return;
    float* d = dst.data() + at;
    for (int64_t i = from; i < to; ++i) d[i] += src[size_t(i)];
}

// Clips like addAt. The gain is applied while adding, so the source, which may be a clip other
// sounds use too, stays unchanged.
void addScaledAt(std::vector<float>& dst, std::span<const float> src, float gain, int64_t at) {
    const int64_t from = std::max<int64_t>(0, -at);
    const int64_t to = std::min<int64_t>(int64_t(src.size()), int64_t(dst.size()) - at);
    if (to <= from) return;
    float* d = dst.data() + at;
    for (int64_t i = from; i < to; ++i) d[i] += gain * src[size_t(i)];
}

// Layers without a length last to the end: of the sound, or past it into the part that a
// crossfading loop blends into its start.
void renderLayers(const SoundRecipe& r, std::vector<float>& buf, Scratch& sc, std::vector<float>& tmp) {
    const double total = r.loop && r.wrapSeam ? r.length : double(buf.size()) / kRate;
    for (size_t li = 0; li < r.layers.size(); ++li) {
        const Layer& l = r.layers[li];
        // Each layer has its own generator, seeded by its index, so a layer appended to the recipe
        // leaves the random draws of those before it alone. Within a layer the draws are taken in
        // order (jitter, scatter, then the rendering itself), and reordering them changes the
        // sound.
        Rng rng(r.seed * 0x9E3779B97F4A7C15ull + li + 1);
        for (int k = 0; k < l.repeat.count; ++k) {
            double start = l.start + k * l.repeat.every;
            if (l.repeat.jitter > 0.0) start += rng.bipolar() * 0.5 * l.repeat.jitter * l.repeat.every;
            // Without this, a repeat jittered to before the start would lose its opening to the
            // clipping in addAt.
            start = std::max(0.0, start);
            // A length of zero or less means up to the end: with total 2.0 and start 0.5 the layer
            // lasts 1.5 seconds. A repeat that would start at or after the end is skipped.
            const double len = l.length > 0.0 ? l.length : total - start;
            if (len <= 0.0) continue;
            double transpose = l.repeat.transpose * k;
            if (l.repeat.scatter > 0.0) transpose += rng.bipolar() * l.repeat.scatter;
            tmp.resize(static_cast<size_t>(audibleLength(l.envelope, len) * kRate));
            renderLayer(l, transpose, tmp, sc, rng);
            if (k > 0 && l.repeat.fade != 1.0) {
                // The fade compounds: with 0.5, the plays come out at 1, 0.5, 0.25 and 0.125.
                const float g = static_cast<float>(std::pow(l.repeat.fade, k));
                for (float& s : tmp) s *= g;
            }
            addAt(buf, tmp, std::llround(start * kRate));
        }
    }
}

void renderTracks(const SoundRecipe& r, std::vector<float>& buf, Scratch& sc, std::vector<float>& tmp) {
    // Seconds per beat: 0.5 at tempo 120. render calls this only when there are tracks, so a
    // recipe of layers alone may leave the tempo at 0.
    const double beat = 60.0 / r.tempo;
    for (size_t ti = 0; ti < r.tracks.size(); ++ti) {
        const Track& t = r.tracks[ti];
        Rng rng(r.seed * 0x2545F4914F6CDD1Dull + ti + 1);
        // Melodies repeat notes: each (pitches, length) is rendered once.
        std::map<std::pair<std::vector<double>, size_t>, std::vector<float>> cache;
        for (const Note& n : t.notes) {
            const int64_t at = std::llround(n.beat * beat * kRate);
            // A hit plays the whole clip, as far as the buffer reaches; the note's beats and
            // pitches and the track's legato have no effect on it.
            if (t.sound) {
                addScaledAt(buf, t.sound->data(), static_cast<float>(t.gain), at);
                continue;
            }
            // Legato shortens the held part, and the release is added after it: one beat at tempo
            // 120 with legato 0.9 holds for 0.45 seconds and then releases.
            const double held = n.beats * beat * t.legato;
            const double sounding = audibleLength(t.instrument.envelope, held + envelopeRelease(t.instrument.envelope));
            const size_t len = static_cast<size_t>(sounding * kRate);
            // The length is compared in samples, the pitches in their written order. Repeated
            // notes are sample for sample alike, random parts included, because the generator
            // advances only when a note is rendered. The cache lives for one track, since
            // instrument and gain are part of what it stores.
            auto key = std::make_pair(n.freqs, len);
            auto it = cache.find(key);
            if (it == cache.end()) {
                Layer voice = t.instrument;
                voice.gain *= t.gain;
                // Each pitch becomes a one-point curve, that is, a constant frequency, and so one
                // voice of the chord.
                for (double f : n.freqs) {
                    Curve c;
                    c.points.push_back({0.0, f});
                    voice.voices.push_back(c);
                }
                tmp.resize(len);
                renderLayer(voice, 0.0, tmp, sc, rng);
                // The scratch buffer's memory moves into the cache, so the next new note allocates
                // afresh in resize. The key is moved as well and must not be used below; `it` is
                // valid on both paths.
                it = cache.emplace(std::move(key), std::move(tmp)).first;
            }
            addAt(buf, it->second, at);
        }
    }
}

// A feedback delay: the echo line holds the input plus the fed-back echo, `delay` seconds long.
void applyEcho(const SoundRecipe& r, std::vector<float>& buf) {
    if (r.echoMix <= 0.0) return;
    // At least one sample long, because the loop reads line[0] even for a zero delay. A delay of
    // 0.25 seconds takes 11025 samples.
    std::vector<float> line(std::max<size_t>(1, static_cast<size_t>(r.echoDelay * kRate)), 0.0f);
    const float fb = static_cast<float>(r.echoFeedback), mix = static_cast<float>(r.echoMix);
    size_t at = 0;
    for (float& s : buf) {
        // The slot is read before it is overwritten, so it still holds what was stored one full
        // delay ago. With feedback and mix both 0.5, a single sample of 1 returns as 0.5, 0.25,
        // 0.125 and so on.
        const float echo = line[at];
        line[at] = s + fb * echo;
        s += mix * echo;
        if (++at == line.size()) at = 0;
    }
}

// Makes the end run on into the start: music folds its ringing tail over the start; textures
// crossfade the part past the end into the start (equal power: their halves are unrelated).
void closeLoop(const SoundRecipe& r, std::vector<float>& buf, size_t length) {
    const size_t tail = buf.size() - length;
    if (r.wrapSeam) {
        for (size_t i = 0; i < tail; ++i) buf[i] += buf[length + i];  // tail <= length
    } else {
        for (size_t i = 0; i < tail; ++i) {
            // Runs from just above 0 to just below a quarter turn. The start of the loop is thus
            // almost wholly the sound that followed the end, which makes the jump back continuous,
            // and then gives way to the original start.
            const double g = (double(i) + 0.5) / double(tail) * 0.5 * std::numbers::pi;
            buf[i] = static_cast<float>(buf[i] * std::sin(g) + buf[length + i] * std::cos(g));
        }
    }
    buf.resize(length);
}

// One-shots start and end at silence, whatever their layers do.
void fadeEnds(std::vector<float>& buf) {
    // Half the buffer at most, so the two ramps never overlap in very short sounds. Otherwise they
    // take 88 samples in and 441 out.
    const size_t in = std::min(buf.size() / 2, size_t(0.002 * kRate));
    const size_t out = std::min(buf.size() / 2, size_t(0.01 * kRate));
    for (size_t i = 0; i < in; ++i) buf[i] *= static_cast<float>(double(i) / double(in));
    for (size_t i = 0; i < out; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(double(i) / double(out));
}

void normalise(std::vector<float>& buf, double peak) {
    // Eight running maxima, so that the search runs in vector registers.
    float tops[8] = {};
    size_t i = 0;
    for (; i + 8 <= buf.size(); i += 8)
        for (size_t k = 0; k < 8; ++k) tops[k] = std::max(tops[k], std::abs(buf[i + k]));
    // The up to seven samples left over after the blocks of eight.
    for (; i < buf.size(); ++i) tops[0] = std::max(tops[0], std::abs(buf[i]));
    const float top = *std::max_element(tops, tops + 8);
    // A silent buffer has no peak to divide by and stays as it is.
    if (top <= 0.0f) return;
    // Quiet mixes are raised as well as loud ones lowered: a top of 0.5 with peak 0.8 gives a gain
    // of 1.6. Layer gains therefore matter only relative to each other.
    const float g = static_cast<float>(peak / top);
    for (float& s : buf) s *= g;
}

}  // namespace

// Overwritten by each render, so one workspace must not serve two renders at the same time.
struct SoundSynth::Workspace::Buffers {
    Scratch scratch;
    std::vector<float> layer;
};

SoundSynth::Workspace::Workspace() : buffers_(std::make_unique<Buffers>()) {}
// Defined here because unique_ptr needs the complete Buffers type to delete it.
SoundSynth::Workspace::~Workspace() = default;

AudioClipPtr SoundSynth::render(const std::string& name, const Value& recipe, const Lookup& lookup,
                                std::string& error, Workspace* workspace) {
    ContentErrors errors;
    AudioClipPtr clip = render(name, ContentReader(recipe, ContentPlace(), errors), lookup, workspace);
    // `error` is written only on failure, and is then never empty.
    if (!clip) error = errors.empty() ? "the recipe cannot be read" : errors.text();
    return clip;
}

AudioClipPtr SoundSynth::render(const std::string& name, const ContentReader& recipe, const Lookup& lookup,
                                Workspace* workspace) {
    SoundRecipe r;
    if (!SoundRecipe::read(name, recipe, lookup, r)) return nullptr;
    const size_t length = static_cast<size_t>(std::llround(r.length * kRate));
    // Extra samples past the end for closeLoop to blend in. Capping the seam at the sound's length
    // keeps tail <= length, on which closeLoop relies.
    const size_t tail = r.loop ? static_cast<size_t>(std::min(r.seam, r.length) * kRate) : 0;
    std::vector<float> buf(length + tail, 0.0f);
    Workspace local;
    Workspace::Buffers& ws = *(workspace ? workspace : &local)->buffers_;
    renderLayers(r, buf, ws.scratch, ws.layer);
    if (!r.tracks.empty()) renderTracks(r, buf, ws.scratch, ws.layer);
    applyEcho(r, buf);
    if (r.loop) closeLoop(r, buf, length);
    else fadeEnds(buf);
    normalise(buf, r.peak);
    return AudioClip::fromSamples(name, std::move(buf), 1, int(kRate));
}

std::vector<std::string> SoundSynth::dependencies(const Value& recipe) {
    std::vector<std::string> out;
    // Runs on a recipe that has not been checked, so anything of the wrong shape is passed over
    // here. A sound used by two tracks is listed twice.
    if (!recipe.is_object() || !recipe.contains("tracks") || !recipe["tracks"].is_array()) return out;
    for (auto& t : recipe["tracks"])
        if (t.is_object() && t.contains("sound") && t["sound"].is_string()) out.push_back(t["sound"].get<std::string>());
    return out;
}

}  // namespace ph
