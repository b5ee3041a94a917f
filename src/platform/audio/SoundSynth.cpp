#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <span>
#include <stdexcept>

namespace ph {

namespace {

constexpr double kRate = 44100.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kMaxLength = 60.0;  // seconds, for any sound or layer

// ---------------------------------------------------------------------------------------------
// Reading recipes. Every problem throws a RecipeError whose text says where it is.

struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw RecipeError(where.empty() ? what : where + ": " + what);
}

std::string join(const std::string& where, const std::string& part) { return where.empty() ? part : where + ": " + part; }

// A JSON object whose keys are checked against the ones a construct takes.
class Obj {
public:
    Obj(const Value& v, std::string where, std::initializer_list<const char*> keys) : v_(v), where_(std::move(where)) {
        if (!v.is_object()) fail(where_, "expected an object");
        const std::set<std::string> known(keys.begin(), keys.end());
        for (auto& [k, _] : v.items())
            if (!known.count(k)) fail(where_, "unknown key \"" + k + "\"");
    }
    [[nodiscard]] bool has(const char* k) const { return v_.contains(k); }
    [[nodiscard]] const Value& at(const char* k) const { return v_[k]; }
    [[nodiscard]] std::string where(const char* k) const { return join(where_, std::string("\"") + k + "\""); }
    [[nodiscard]] const std::string& where() const { return where_; }

    double number(const char* k, double def, double lo, double hi) const {
        if (!has(k)) return def;
        const Value& x = at(k);
        if (!x.is_number() || x.get<double>() < lo || x.get<double>() > hi)
            fail(where_, std::string("\"") + k + "\" is a number from " + fmt(lo) + " to " + fmt(hi));
        return x.get<double>();
    }
    int integer(const char* k, int def, int lo, int hi) const {
        if (!has(k)) return def;
        const Value& x = at(k);
        if (!x.is_number_integer() || x.get<int>() < lo || x.get<int>() > hi)
            fail(where_, std::string("\"") + k + "\" is a whole number from " + std::to_string(lo) + " to " +
                             std::to_string(hi));
        return x.get<int>();
    }
    bool flag(const char* k, bool def) const {
        if (!has(k)) return def;
        if (!at(k).is_boolean()) fail(where_, std::string("\"") + k + "\" is true or false");
        return at(k).get<bool>();
    }
    std::string choice(const char* k, const char* def, std::initializer_list<const char*> options) const {
        if (!has(k)) return def;
        std::string list;
        for (const char* o : options) {
            if (at(k).is_string() && at(k).get<std::string>() == o) return o;
            list += std::string(list.empty() ? "" : ", ") + o;
        }
        fail(where_, std::string("\"") + k + "\" is one of " + list);
    }

private:
    static std::string fmt(double x) {
        std::string s = std::to_string(x);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    const Value& v_;
    std::string where_;
};

// "A4" = 440 Hz, "C#5", "Bb3": equal temperament.
double noteFrequency(const std::string& s, const std::string& where) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') fail(where, "\"" + s + "\" is not a note (like C4, F#5, Bb3)");
    int semi = kSemitone[s[0] - 'A'];
    size_t i = 1;
    if (s[i] == '#') ++semi, ++i;
    else if (s[i] == 'b') --semi, ++i;
    if (i >= s.size()) fail(where, "\"" + s + "\" has no octave");
    int octave = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') fail(where, "\"" + s + "\" is not a note (like C4, F#5, Bb3)");
        octave = octave * 10 + (s[i] - '0');
    }
    if (octave > 9) fail(where, "\"" + s + "\" is above the 9th octave");
    const int midi = 12 * (octave + 1) + semi;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

// ---------------------------------------------------------------------------------------------
// Values over a layer's time: a constant, a sweep [from, to] across the layer, or points
// [[seconds, value], ...] from the layer's start; exponential or linear between points.

struct Curve {
    std::vector<std::pair<double, double>> points;
    bool relative = false;  // point times are fractions of the layer's length
    bool exponential = true;
    [[nodiscard]] bool constant() const { return points.size() == 1; }
    [[nodiscard]] double first() const { return points.front().second; }
};

double curveValue(const Value& v, const std::string& where, bool notes, double lo, double hi) {
    double x = 0.0;
    if (v.is_number()) x = v.get<double>();
    else if (notes && v.is_string()) x = noteFrequency(v.get<std::string>(), where);
    else fail(where, notes ? "expected a number of Hz or a note" : "expected a number");
    if (x < lo || x > hi) fail(where, "values go from " + std::to_string(lo) + " to " + std::to_string(hi));
    return x;
}

Curve readCurve(const Value& v, const std::string& where, bool notes, double lo, double hi, bool exponential) {
    Curve c;
    c.exponential = exponential;
    if (!v.is_array()) {
        c.points.push_back({0.0, curveValue(v, where, notes, lo, hi)});
        return c;
    }
    if (v.size() == 2 && !v[0].is_array()) {
        c.relative = true;
        c.points.push_back({0.0, curveValue(v[0], where, notes, lo, hi)});
        c.points.push_back({1.0, curveValue(v[1], where, notes, lo, hi)});
        return c;
    }
    double last = -1.0;
    for (auto& p : v) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number())
            fail(where, "expected a value, [from, to] or [[seconds, value], ...]");
        const double t = p[0].get<double>();
        if (t < 0.0 || t <= last) fail(where, "point times start at 0 or later and increase");
        last = t;
        c.points.push_back({t, curveValue(p[1], where, notes, lo, hi)});
    }
    if (c.points.empty()) fail(where, "expected at least one point");
    return c;
}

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

struct Envelope {
    bool points = false;
    Curve levels;
    double attack = 0.005, hold = 0.0, decay = 0.0, sustain = 1.0, release = 0.01;
    bool exponential = true;
};

Envelope readEnvelope(const Value& v, const std::string& where) {
    Envelope e;
    if (v.is_array()) {
        e.points = true;
        e.levels = readCurve(v, where, false, 0.0, 1.0, false);
        if (e.levels.relative) fail(where, "envelope points are [[seconds, level], ...]");
        return e;
    }
    const Obj o(v, where, {"attack", "hold", "decay", "sustain", "release", "shape"});
    e.attack = o.number("attack", 0.005, 0.0, kMaxLength);
    e.hold = o.number("hold", 0.0, 0.0, kMaxLength);
    e.decay = o.number("decay", 0.0, 0.0, kMaxLength);
    e.sustain = o.number("sustain", o.has("decay") ? 0.0 : 1.0, 0.0, 1.0);
    e.release = o.number("release", 0.01, 0.0, kMaxLength);
    e.exponential = o.choice("shape", "exp", {"exp", "linear"}) == "exp";
    return e;
}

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

double envelopeRelease(const Envelope& e) { return e.points ? 0.0 : e.release; }

// How long an envelope sounds: one that decays to silence is over after its decay, whatever
// length its layer or note has (the rest need not be rendered).
double audibleLength(const Envelope& e, double length) {
    if (e.points || e.sustain > 0.0 || e.decay <= 0.0) return length;
    return std::min(length, e.attack + e.hold + e.decay);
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

struct Formant {
    double f[3];
};
// Vowel formants of a small voice (Hz); "shift" scales them.
const std::map<std::string, Formant> kVowels = {
    {"a", {{850, 1250, 2900}}}, {"e", {{500, 2000, 2800}}}, {"i", {{320, 2500, 3300}}},
    {"o", {{520, 900, 2700}}},  {"u", {{360, 750, 2600}}},
};
constexpr double kFormantGain[3] = {1.0, 0.55, 0.3};
constexpr double kFormantQ[3] = {6.0, 9.0, 12.0};

struct Filter {
    enum Kind { None, LowPass, HighPass, BandPass, Vowel } kind = None;
    Curve freq;
    double q = 0.707;
    std::vector<Formant> vowels;  // Vowel: morphs from the first to the last across the layer
    double shift = 1.0;
};

Filter readFilter(const Value& v, const std::string& where) {
    const Obj o(v, where, {"type", "freq", "q", "vowel", "shift"});
    Filter f;
    const std::string t = o.choice("type", "", {"lowpass", "highpass", "bandpass", "formant"});
    if (t == "formant") {
        f.kind = Filter::Vowel;
        if (!o.has("vowel")) fail(where, "a formant filter needs \"vowel\" (a, e, i, o, u, or a list of them)");
        const Value& vv = o.at("vowel");
        std::vector<std::string> names;
        if (vv.is_string()) names.push_back(vv.get<std::string>());
        else if (vv.is_array())
            for (auto& x : vv) names.push_back(x.is_string() ? x.get<std::string>() : std::string("?"));
        for (auto& n : names) {
            auto it = kVowels.find(n);
            if (it == kVowels.end()) fail(o.where("vowel"), "\"" + n + "\" is not one of a, e, i, o, u");
            f.vowels.push_back(it->second);
        }
        if (f.vowels.empty()) fail(o.where("vowel"), "expected a vowel or a list of vowels");
        f.shift = o.number("shift", 1.0, 0.25, 4.0);
        if (o.has("freq") || o.has("q")) fail(where, "a formant filter takes \"vowel\" and \"shift\"");
        return f;
    }
    if (t.empty()) fail(where, "\"type\" is one of lowpass, highpass, bandpass, formant");
    f.kind = t == "lowpass" ? Filter::LowPass : t == "highpass" ? Filter::HighPass : Filter::BandPass;
    if (!o.has("freq")) fail(where, "a filter needs \"freq\"");
    f.freq = readCurve(o.at("freq"), o.where("freq"), true, 10.0, 20000.0, true);
    f.q = o.number("q", f.kind == Filter::BandPass ? 1.0 : 0.707, 0.1, 40.0);
    if (o.has("vowel") || o.has("shift")) fail(where, "\"vowel\" and \"shift\" belong to formant filters");
    return f;
}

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

uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// ---------------------------------------------------------------------------------------------
// Layers.

enum class Wave { Sine, Triangle, Square, Saw, Pulse, Harmonics };
enum class Noise { White, Pink, Brown };

struct Modulation {
    double rate = 0.0, depth = 0.0, delay = 0.0;
    [[nodiscard]] bool on() const { return rate > 0.0 && depth > 0.0; }
};

struct Repeat {
    int count = 1;
    double every = 0.0, transpose = 0.0, fade = 1.0, jitter = 0.0, scatter = 0.0;
};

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

Modulation readModulation(const Value& v, const std::string& where, bool delay, double maxDepth) {
    const Obj o(v, where, {"rate", "depth", "delay"});
    if (!delay && o.has("delay")) fail(where, "unknown key \"delay\"");
    Modulation m;
    m.rate = o.number("rate", 5.0, 0.01, 200.0);
    m.depth = o.number("depth", 0.5, 0.0, maxDepth);
    m.delay = o.number("delay", 0.0, 0.0, kMaxLength);
    return m;
}

// The shared keys of a layer and an instrument; `instrument` leaves frequency to the notes.
Layer readLayer(const Value& v, const std::string& where, bool instrument) {
    static const std::initializer_list<const char*> kLayerKeys = {
        "type", "wave", "width", "harmonics", "freq", "notes", "color", "vibrato", "jitter", "tremolo",
        "filter", "envelope", "drive", "gain", "start", "length", "repeat"};
    const Obj o(v, where, kLayerKeys);
    Layer l;
    const std::string type = o.choice("type", "", {"tone", "chirp", "chord", "noise"});
    if (type.empty()) fail(where, "\"type\" is one of tone, chirp, chord, noise");
    l.noise = type == "noise";
    if (l.noise) {
        for (const char* k : {"wave", "width", "harmonics", "freq", "notes", "vibrato", "jitter"})
            if (o.has(k)) fail(where, std::string("noise takes no \"") + k + "\"");
        const std::string c = o.choice("color", "white", {"white", "pink", "brown"});
        l.color = c == "white" ? Noise::White : c == "pink" ? Noise::Pink : Noise::Brown;
    } else {
        if (o.has("color")) fail(where, "only noise takes \"color\"");
        const std::string w = o.choice("wave", "sine", {"sine", "triangle", "square", "saw", "pulse"});
        l.wave = w == "sine" ? Wave::Sine : w == "triangle" ? Wave::Triangle : w == "square" ? Wave::Square
                                                                     : w == "saw"   ? Wave::Saw
                                                                                    : Wave::Pulse;
        l.width = o.number("width", 0.5, 0.05, 0.95);
        if (o.has("harmonics")) {
            if (o.has("wave")) fail(where, "give \"wave\" or \"harmonics\", not both");
            const Value& h = o.at("harmonics");
            if (!h.is_array() || h.empty() || h.size() > 16) fail(o.where("harmonics"), "a list of 1 to 16 levels");
            for (auto& a : h) {
                if (!a.is_number() || a.get<double>() < 0.0 || a.get<double>() > 1.0)
                    fail(o.where("harmonics"), "levels go from 0 to 1");
                l.harmonics.push_back(a.get<double>());
            }
            l.wave = Wave::Harmonics;
        }
        if (instrument) {
            if (o.has("freq") || o.has("notes")) fail(where, "an instrument's notes come from the track");
        } else if (type == "chord") {
            if (!o.has("notes") || !o.at("notes").is_array() || o.at("notes").empty())
                fail(where, "a chord needs \"notes\": a list of notes or frequencies");
            if (o.has("freq")) fail(where, "a chord takes \"notes\", not \"freq\"");
            for (auto& n : o.at("notes")) l.voices.push_back(readCurve(n, o.where("notes"), true, 10.0, 20000.0, true));
        } else {
            if (o.has("notes")) fail(where, "only a chord takes \"notes\"");
            if (!o.has("freq")) fail(where, "a " + type + " needs \"freq\"");
            l.voices.push_back(readCurve(o.at("freq"), o.where("freq"), true, 10.0, 20000.0, true));
            if (type == "chirp" && l.voices[0].constant()) fail(o.where("freq"), "a chirp sweeps: [from, to] or points");
        }
        if (o.has("vibrato")) l.vibrato = readModulation(o.at("vibrato"), o.where("vibrato"), true, 12.0);
        if (o.has("jitter")) l.jitter = readModulation(o.at("jitter"), o.where("jitter"), false, 12.0);
    }
    if (o.has("tremolo")) l.tremolo = readModulation(o.at("tremolo"), o.where("tremolo"), false, 1.0);
    if (o.has("filter")) l.filter = readFilter(o.at("filter"), o.where("filter"));
    if (o.has("envelope")) l.envelope = readEnvelope(o.at("envelope"), o.where("envelope"));
    l.drive = o.number("drive", 0.0, 0.0, 20.0);
    l.gain = o.number("gain", 1.0, 0.0, 4.0);
    if (instrument) {
        for (const char* k : {"start", "length", "repeat"})
            if (o.has(k)) fail(where, std::string("an instrument takes no \"") + k + "\"");
        return l;
    }
    l.start = o.number("start", 0.0, 0.0, kMaxLength);
    l.length = o.number("length", -1.0, 0.001, kMaxLength);
    if (o.has("repeat")) {
        const Obj r(o.at("repeat"), o.where("repeat"), {"count", "every", "transpose", "fade", "jitter", "scatter"});
        l.repeat.count = r.integer("count", 1, 1, 256);
        if (!r.has("every")) fail(r.where(), "a repeat needs \"every\" (seconds)");
        l.repeat.every = r.number("every", 0.0, 0.001, kMaxLength);
        l.repeat.transpose = r.number("transpose", 0.0, -24.0, 24.0);
        l.repeat.fade = r.number("fade", 1.0, 0.0, 2.0);
        l.repeat.jitter = r.number("jitter", 0.0, 0.0, 1.0);
        l.repeat.scatter = r.number("scatter", 0.0, 0.0, 24.0);
    }
    return l;
}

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

// One cycle of a sum of partials, for Wave::Harmonics: a table read per sample whatever the count.
constexpr int kTableSize = 2048;
struct HarmonicTable {
    std::vector<double> levels;
    std::vector<float> samples;  // kTableSize + 1 (the first repeated at the end)
};

struct Scratch {
    std::vector<float> freq, env, tmp, phase;
    std::vector<HarmonicTable> tables;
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

// One instance of a layer (one repeat, or one note of a track): n samples into `out`.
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

// ---------------------------------------------------------------------------------------------
// Music: tracks of notes at a tempo.

struct Note {
    double beat = 0.0, beats = 1.0;
    std::vector<double> freqs;  // empty: a hit of the track's sound
};

struct Track {
    Layer instrument;
    AudioClipPtr sound;
    double gain = 1.0, legato = 0.9;
    std::vector<Note> notes;
    double totalBeats = 0.0;
};

double readBeats(const std::string& s, const std::string& where) {
    const size_t slash = s.find('/');
    try {
        size_t used = 0;
        if (slash == std::string::npos) {
            const double b = std::stod(s, &used);
            if (used == s.size() && b > 0.0 && b <= 64.0) return b;
        } else {
            const double a = std::stod(s.substr(0, slash), &used);
            size_t used2 = 0;
            const double b = std::stod(s.substr(slash + 1), &used2);
            if (used == slash && used2 == s.size() - slash - 1 && a > 0.0 && b > 0.0 && a / b <= 64.0) return a / b;
        }
    } catch (const std::exception&) {
    }
    fail(where, "\"" + s + "\" is not a number of beats (like 1, 0.5, 3/4)");
}

// "C5 E5:2 r C4+E4+G4:4 | x - x x": notes (joined by + for a chord), r or - for a rest, x for a
// hit of the track's sound, each with an optional :beats (else the track's "step"); | is ignored.
std::vector<Note> readNotes(const std::string& text, double step, bool hits, const std::string& where,
                            double& total) {
    std::vector<Note> notes;
    double beat = 0.0;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '|')) ++i;
        if (i >= text.size()) break;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\n' && text[j] != '|') ++j;
        const std::string token = text.substr(i, j - i);
        i = j;
        const size_t colon = token.find(':');
        const std::string body = token.substr(0, colon);
        const double beats = colon == std::string::npos ? step : readBeats(token.substr(colon + 1), where);
        if (body != "r" && body != "-") {
            Note n;
            n.beat = beat;
            n.beats = beats;
            if (hits) {
                if (body != "x") fail(where, "a track that plays a sound takes x (a hit) and r or - (a rest), not \"" + body + "\"");
            } else {
                size_t k = 0;
                while (k <= body.size()) {
                    const size_t plus = std::min(body.find('+', k), body.size());
                    n.freqs.push_back(noteFrequency(body.substr(k, plus - k), where));
                    k = plus + 1;
                }
            }
            notes.push_back(std::move(n));
        }
        beat += beats;
    }
    total = beat;
    return notes;
}

Track readTrack(const Value& v, const std::string& where, const SoundSynth::Lookup& lookup) {
    const Obj o(v, where, {"instrument", "sound", "notes", "gain", "step", "legato"});
    Track t;
    if (o.has("instrument") == o.has("sound")) fail(where, "a track has an \"instrument\" or a \"sound\"");
    if (o.has("sound")) {
        if (!o.at("sound").is_string()) fail(o.where("sound"), "expected the name of a sound");
        const std::string name = o.at("sound").get<std::string>();
        t.sound = lookup ? lookup(name) : nullptr;
        if (!t.sound) fail(o.where("sound"), "unknown sound \"" + name + "\"");
    } else {
        t.instrument = readLayer(o.at("instrument"), o.where("instrument"), true);
    }
    t.gain = o.number("gain", 1.0, 0.0, 4.0);
    t.legato = o.number("legato", 0.9, 0.05, 4.0);
    const double step = o.number("step", 1.0, 1.0 / 64.0, 64.0);
    if (!o.has("notes") || !o.at("notes").is_string()) fail(where, "a track needs \"notes\": a text of notes");
    t.notes = readNotes(o.at("notes").get<std::string>(), step, t.sound != nullptr, o.where("notes"), t.totalBeats);
    return t;
}

// ---------------------------------------------------------------------------------------------
// The whole sound.

struct Recipe {
    double length = 0.0;  // seconds
    bool loop = false;
    bool wrapSeam = false;  // loops: fold the tail onto the start (music) instead of crossfading
    double seam = 0.1;      // crossfade (or wrap tail) seconds
    double peak = 0.8;
    uint64_t seed = 0;
    std::vector<Layer> layers;
    double tempo = 0.0;
    std::vector<Track> tracks;
    double echoDelay = 0.0, echoFeedback = 0.0, echoMix = 0.0;
};

Recipe readRecipe(const std::string& name, const Value& v, const SoundSynth::Lookup& lookup) {
    const Obj o(v, "", {"length", "beats", "tempo", "loop", "peak", "seed", "layers", "tracks", "echo"});
    Recipe r;
    r.seed = hashName(name) ^ uint64_t(o.integer("seed", 0, 0, 1 << 30));
    r.peak = o.number("peak", 0.8, 0.01, 1.0);
    if (o.has("tracks")) {
        if (!o.has("tempo")) fail("", "music (\"tracks\") needs \"tempo\" in beats per minute");
        r.tempo = o.number("tempo", 120.0, 20.0, 1000.0);
        if (!o.at("tracks").is_array()) fail("\"tracks\"", "expected a list");
        for (size_t i = 0; i < o.at("tracks").size(); ++i)
            r.tracks.push_back(readTrack(o.at("tracks")[i], "track " + std::to_string(i + 1), lookup));
    } else if (o.has("tempo") || o.has("beats")) {
        fail("", "\"tempo\" and \"beats\" belong to music (\"tracks\")");
    }
    if (o.has("length") && o.has("beats")) fail("", "give \"length\" or \"beats\", not both");
    if (o.has("beats")) {
        r.length = o.number("beats", 1.0, 0.25, 1024.0) * 60.0 / r.tempo;
    } else if (o.has("length")) {
        r.length = o.number("length", 1.0, 0.001, kMaxLength);
    } else if (!r.tracks.empty()) {
        double beats = 0.0;
        for (auto& t : r.tracks) beats = std::max(beats, t.totalBeats);
        r.length = beats * 60.0 / r.tempo;
    } else {
        fail("", "a sound needs \"length\" (seconds)");
    }
    if (r.length <= 0.0 || r.length > kMaxLength) fail("", "a sound lasts up to 60 seconds");
    if (o.has("layers")) {
        if (!o.at("layers").is_array()) fail("\"layers\"", "expected a list");
        for (size_t i = 0; i < o.at("layers").size(); ++i)
            r.layers.push_back(readLayer(o.at("layers")[i], "layer " + std::to_string(i + 1), false));
    }
    if (r.layers.empty() && r.tracks.empty()) fail("", "a sound needs \"layers\" or \"tracks\"");
    if (o.has("loop")) {
        // Music folds up to 2 s of ringing notes over its start; textures crossfade 0.1 s.
        const Value& lv = o.at("loop");
        if (lv.is_boolean()) {
            r.loop = lv.get<bool>();
            r.wrapSeam = !r.tracks.empty();
            r.seam = r.wrapSeam ? 2.0 : 0.1;
        } else {
            const Obj lo(lv, "\"loop\"", {"seam", "time"});
            r.loop = true;
            r.wrapSeam = lo.choice("seam", r.tracks.empty() ? "crossfade" : "wrap", {"crossfade", "wrap"}) == "wrap";
            r.seam = lo.number("time", r.wrapSeam ? 2.0 : 0.1, 0.001, 10.0);
        }
    }
    if (o.has("echo")) {
        const Obj e(o.at("echo"), "\"echo\"", {"delay", "feedback", "mix"});
        r.echoDelay = e.number("delay", 0.25, 0.005, 4.0);
        r.echoFeedback = e.number("feedback", 0.3, 0.0, 0.95);
        r.echoMix = e.number("mix", 0.3, 0.0, 1.0);
    }
    return r;
}

void addAt(std::vector<float>& dst, std::span<const float> src, int64_t at) {
    const int64_t from = std::max<int64_t>(0, -at);
    const int64_t to = std::min<int64_t>(int64_t(src.size()), int64_t(dst.size()) - at);
    float* d = dst.data() + at;
    for (int64_t i = from; i < to; ++i) d[i] += src[size_t(i)];
}

void addScaledAt(std::vector<float>& dst, std::span<const float> src, float gain, int64_t at) {
    const int64_t from = std::max<int64_t>(0, -at);
    const int64_t to = std::min<int64_t>(int64_t(src.size()), int64_t(dst.size()) - at);
    float* d = dst.data() + at;
    for (int64_t i = from; i < to; ++i) d[i] += gain * src[size_t(i)];
}

// Layers without a length last to the end: of the sound, or past it into the part that a
// crossfading loop blends into its start.
void renderLayers(const Recipe& r, std::vector<float>& buf, Scratch& sc, std::vector<float>& tmp) {
    const double total = r.loop && r.wrapSeam ? r.length : double(buf.size()) / kRate;
    for (size_t li = 0; li < r.layers.size(); ++li) {
        const Layer& l = r.layers[li];
        Rng rng(r.seed * 0x9E3779B97F4A7C15ull + li + 1);
        for (int k = 0; k < l.repeat.count; ++k) {
            double start = l.start + k * l.repeat.every;
            if (l.repeat.jitter > 0.0) start += rng.bipolar() * 0.5 * l.repeat.jitter * l.repeat.every;
            start = std::max(0.0, start);
            const double len = l.length > 0.0 ? l.length : total - start;
            if (len <= 0.0) continue;
            double transpose = l.repeat.transpose * k;
            if (l.repeat.scatter > 0.0) transpose += rng.bipolar() * l.repeat.scatter;
            tmp.resize(static_cast<size_t>(audibleLength(l.envelope, len) * kRate));
            renderLayer(l, transpose, tmp, sc, rng);
            if (k > 0 && l.repeat.fade != 1.0) {
                const float g = static_cast<float>(std::pow(l.repeat.fade, k));
                for (float& s : tmp) s *= g;
            }
            addAt(buf, tmp, std::llround(start * kRate));
        }
    }
}

void renderTracks(const Recipe& r, std::vector<float>& buf, Scratch& sc, std::vector<float>& tmp) {
    const double beat = 60.0 / r.tempo;
    for (size_t ti = 0; ti < r.tracks.size(); ++ti) {
        const Track& t = r.tracks[ti];
        Rng rng(r.seed * 0x2545F4914F6CDD1Dull + ti + 1);
        // Melodies repeat notes: each (pitches, length) is rendered once.
        std::map<std::pair<std::vector<double>, size_t>, std::vector<float>> cache;
        for (const Note& n : t.notes) {
            const int64_t at = std::llround(n.beat * beat * kRate);
            if (t.sound) {
                addScaledAt(buf, t.sound->data(), static_cast<float>(t.gain), at);
                continue;
            }
            const double held = n.beats * beat * t.legato;
            const double sounding = audibleLength(t.instrument.envelope, held + envelopeRelease(t.instrument.envelope));
            const size_t len = static_cast<size_t>(sounding * kRate);
            auto key = std::make_pair(n.freqs, len);
            auto it = cache.find(key);
            if (it == cache.end()) {
                Layer voice = t.instrument;
                voice.gain *= t.gain;
                for (double f : n.freqs) {
                    Curve c;
                    c.points.push_back({0.0, f});
                    voice.voices.push_back(c);
                }
                tmp.resize(len);
                renderLayer(voice, 0.0, tmp, sc, rng);
                it = cache.emplace(std::move(key), std::move(tmp)).first;
            }
            addAt(buf, it->second, at);
        }
    }
}

// A feedback delay: the echo line holds the input plus the fed-back echo, `delay` seconds long.
void applyEcho(const Recipe& r, std::vector<float>& buf) {
    if (r.echoMix <= 0.0) return;
    std::vector<float> line(std::max<size_t>(1, static_cast<size_t>(r.echoDelay * kRate)), 0.0f);
    const float fb = static_cast<float>(r.echoFeedback), mix = static_cast<float>(r.echoMix);
    size_t at = 0;
    for (float& s : buf) {
        const float echo = line[at];
        line[at] = s + fb * echo;
        s += mix * echo;
        if (++at == line.size()) at = 0;
    }
}

// Makes the end run on into the start: music folds its ringing tail over the start; textures
// crossfade the part past the end into the start (equal power: their halves are unrelated).
void closeLoop(const Recipe& r, std::vector<float>& buf, size_t length) {
    const size_t tail = buf.size() - length;
    if (r.wrapSeam) {
        for (size_t i = 0; i < tail; ++i) buf[i] += buf[length + i];  // tail <= length
    } else {
        for (size_t i = 0; i < tail; ++i) {
            const double g = (double(i) + 0.5) / double(tail) * 0.5 * std::numbers::pi;
            buf[i] = static_cast<float>(buf[i] * std::sin(g) + buf[length + i] * std::cos(g));
        }
    }
    buf.resize(length);
}

// One-shots start and end at silence, whatever their layers do.
void fadeEnds(std::vector<float>& buf) {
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
    for (; i < buf.size(); ++i) tops[0] = std::max(tops[0], std::abs(buf[i]));
    const float top = *std::max_element(tops, tops + 8);
    if (top <= 0.0f) return;
    const float g = static_cast<float>(peak / top);
    for (float& s : buf) s *= g;
}

}  // namespace

struct SoundSynth::Workspace::Buffers {
    Scratch scratch;
    std::vector<float> layer;
};

SoundSynth::Workspace::Workspace() : buffers_(std::make_unique<Buffers>()) {}
SoundSynth::Workspace::~Workspace() = default;

AudioClipPtr SoundSynth::render(const std::string& name, const Value& recipe, const Lookup& lookup,
                                std::string& error, Workspace* workspace) {
    try {
        const Recipe r = readRecipe(name, recipe, lookup);
        const size_t length = static_cast<size_t>(std::llround(r.length * kRate));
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
    } catch (const RecipeError& e) {
        error = e.what();
        return nullptr;
    }
}

std::vector<std::string> SoundSynth::dependencies(const Value& recipe) {
    std::vector<std::string> out;
    if (!recipe.is_object() || !recipe.contains("tracks") || !recipe["tracks"].is_array()) return out;
    for (auto& t : recipe["tracks"])
        if (t.is_object() && t.contains("sound") && t["sound"].is_string()) out.push_back(t["sound"].get<std::string>());
    return out;
}

}  // namespace ph
