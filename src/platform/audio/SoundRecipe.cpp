#include "platform/audio/SoundRecipe.h"

#include <map>
#include <stdexcept>

#include "platform/core/ContentReader.h"
#include "platform/core/Json.h"

namespace ph {

using namespace synth;

namespace {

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

// A JSON object whose keys are checked against the ones a construct takes, read through the
// content reader; the first problem it records ends the reading of the recipe.
class Obj {
public:
    Obj(const Value& v, std::string where, std::initializer_list<std::string_view> keys)
        : where_(std::move(where)), reader_(ContentReader(v, ContentPlace() / where_, errors_), keys) {
        stopOnError();
    }
    [[nodiscard]] bool has(const char* k) const { return reader_.has(k); }
    [[nodiscard]] const Value& at(const char* k) const { return reader_.get(k)->value(); }
    [[nodiscard]] std::string where(const char* k) const { return join(where_, std::string("\"") + k + "\""); }
    [[nodiscard]] const std::string& where() const { return where_; }

    double number(const char* k, double def, double lo, double hi) const {
        double out = def;
        reader_.number(k, out, lo, hi);
        stopOnError();
        return out;
    }
    int integer(const char* k, int def, int lo, int hi) const {
        int out = def;
        reader_.integer(k, out, lo, hi);
        stopOnError();
        return out;
    }
    bool flag(const char* k, bool def) const {
        bool out = def;
        reader_.flag(k, out);
        stopOnError();
        return out;
    }
    std::string choice(const char* k, const char* def, std::initializer_list<std::string_view> options) const {
        std::string out = def;
        reader_.choice(k, out, options);
        stopOnError();
        return out;
    }

private:
    void stopOnError() const {
        if (!errors_.empty()) throw RecipeError(errors_.lines().front());
    }
    std::string where_;
    ContentErrors errors_;
    ObjectReader reader_;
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

// Vowel formants of a small voice (Hz); "shift" scales them.
const std::map<std::string, Formant> kVowels = {
    {"a", {{850, 1250, 2900}}}, {"e", {{500, 2000, 2800}}}, {"i", {{320, 2500, 3300}}},
    {"o", {{520, 900, 2700}}},  {"u", {{360, 750, 2600}}},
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

uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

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
    static const std::initializer_list<std::string_view> kLayerKeys = {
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

Track readTrack(const Value& v, const std::string& where, const SoundRecipe::Lookup& lookup) {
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

SoundRecipe readRecipe(const std::string& name, const Value& v, const SoundRecipe::Lookup& lookup) {
    const Obj o(v, "", {"length", "beats", "tempo", "loop", "peak", "seed", "layers", "tracks", "echo"});
    SoundRecipe r;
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

}  // namespace

bool SoundRecipe::read(const std::string& name, const Value& recipe, const Lookup& lookup, SoundRecipe& out,
                       std::string& error) {
    try {
        out = readRecipe(name, recipe, lookup);
        return true;
    } catch (const RecipeError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace ph
