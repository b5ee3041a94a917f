/*
 * Turns the JSON recipe of a sound into a SoundRecipe, checking keys, types and ranges on the way.
 * SoundRecipe::read calls readRecipe, which hands tracks and layers to readTrack and readLayer,
 * and these use the smaller readers for curves, envelopes, filters, modulations and notes.
 * Problems go to the one error list behind the ContentReader, and success means that the list did
 * not grow. Half-read values may therefore stay in the parts being built, because the result is
 * handed out only when no problem was added.
 */
#include "platform/audio/SoundRecipe.h"

#include <map>
#include <stdexcept>
#include <string_view>

#include "platform/core/ContentReader.h"
#include "platform/core/Json.h"

namespace ph {

using namespace synth;

namespace {

constexpr double kMaxLength = 60.0;  // seconds, for any sound or layer

// ---------------------------------------------------------------------------------------------
// Reading recipes, through the content reader: each problem is one line at its place, and the
// reading goes on past it, so that a recipe shows all of its mistakes at once. A bad part keeps
// its default; a recipe with any problem is not used.

// A JSON object whose keys are checked against the ones a construct takes. Getters of a bad or
// absent key give the default.
class Obj {
public:
    Obj(const ContentReader& v, std::initializer_list<std::string_view> keys) : reader_(v, keys) {}
    [[nodiscard]] bool valid() const { return reader_.valid(); }
    [[nodiscard]] bool has(std::string_view k) const { return reader_.has(k); }
    // The value of a key that is there, one part deeper (the key in quotes).
    [[nodiscard]] ContentReader at(std::string_view k) const { return *reader_.inside(k); }
    // Element `i` of a list under this object, placed as a part of this object ("layer 2").
    [[nodiscard]] ContentReader part(const ContentReader& list, size_t i, const std::string& name) const {
        // The element comes from list, but its place is named from this object, so a message says
        // "layer 2" and not the key and index. The errors go to the same list.
        return ContentReader(list.value()[i], reader_.where() / name, reader_.reader().errors());
    }
    void error(const std::string& message) const { reader_.error(message); }

    // The default need not lie within lo to hi; readLayer uses one outside the range to mark a
    // value that was not given.
    double number(std::string_view k, double def, double lo, double hi) const {
        double out = def;
        reader_.number(k, out, lo, hi);
        return out;
    }
    int integer(std::string_view k, int def, int lo, int hi) const {
        int out = def;
        reader_.integer(k, out, lo, hi);
        return out;
    }
    std::string choice(std::string_view k, const char* def, std::initializer_list<std::string_view> options) const {
        std::string out = def;
        reader_.choice(k, out, options);
        return out;
    }

private:
    ObjectReader reader_;
};

// Whether no problem was recorded since `before` problems.
bool clean(const ContentReader& v, size_t before) { return v.errors().size() == before; }

// "A4" = 440 Hz, "C#5", "Bb3": equal temperament.
bool noteFrequency(const std::string& s, const ContentReader& at, double& out) {
    // Indexed by letter from A, giving semitones above the C of the same octave; octaves change at
    // C, so A is 9 and C is 0.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const std::string notANote = "\"" + s + "\" is not a note (like C4, F#5, Bb3)";
    if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') {
        at.error(notANote);
        return false;
    }
    int semi = kSemitone[s[0] - 'A'];
    size_t i = 1;
    // s[1] exists because shorter texts were refused above. A text that ends after the sign, like
    // "C#", is caught by the next check.
    if (s[i] == '#') ++semi, ++i;
    else if (s[i] == 'b') --semi, ++i;
    if (i >= s.size()) {
        at.error("\"" + s + "\" has no octave");
        return false;
    }
    int octave = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') {
            at.error(notANote);
            return false;
        }
        octave = octave * 10 + (s[i] - '0');
    }
    if (octave > 9) {
        at.error("\"" + s + "\" is above the 9th octave");
        return false;
    }
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 69, the reference of 440 Hz. Bb3 gives 12 * 4 + 11 - 1
    // = 58, which is 11 semitones below A4, about 233 Hz.
    const int midi = 12 * (octave + 1) + semi;
    out = 440.0 * std::exp2((midi - 69) / 12.0);
    return true;
}

// Reads one value of a curve. With notes set, a text is taken as a note name and turned into Hz,
// and the range check then applies to that frequency too. x may have been changed even when the
// result is false.
bool curveValue(const ContentReader& v, bool notes, double lo, double hi, double& x) {
    if (v.isNumber()) {
        x = v.value().get<double>();
    } else if (notes && v.isString()) {
        if (!noteFrequency(v.value().get<std::string>(), v, x)) return false;
    } else {
        v.error(notes ? "expected a number of Hz or a note" : "expected a number");
        return false;
    }
    if (x < lo || x > hi) {
        v.error("values go from " + std::to_string(lo) + " to " + std::to_string(hi));
        return false;
    }
    return true;
}

// Takes three forms: a single value becomes one point at time 0, [from, to] becomes a relative
// curve, and a list of [seconds, value] pairs becomes timed points. The old content of c is
// dropped first. The result tells whether this curve added a problem, whatever the list held
// before.
bool readCurve(const ContentReader& v, bool notes, double lo, double hi, bool exponential, Curve& c) {
    const size_t before = v.errors().size();
    c = Curve{};
    c.exponential = exponential;
    double x = 0.0;
    if (!v.isList()) {
        if (curveValue(v, notes, lo, hi, x)) c.points.push_back({0.0, x});
        return clean(v, before);
    }
    const Value& list = v.value();
    // The first element tells the forms apart: [200, 400] is a pair of values, while [[0, 200],
    // [1, 400]] also has two elements but is a list of points.
    if (list.size() == 2 && !list[0].is_array()) {
        c.relative = true;
        double to = 0.0;
        // Both ends are read without stopping at the first bad one, so that both problems are
        // reported.
        curveValue(v.element(0), notes, lo, hi, x);
        curveValue(v.element(1), notes, lo, hi, to);
        c.points = {{0.0, x}, {1.0, to}};
        return clean(v, before);
    }
    // Below any allowed time, so the first point may be at 0.
    double last = -1.0;
    for (size_t i = 0; i < v.size(); ++i) {
        const ContentReader p = v.element(i);
        const Value& point = p.value();
        if (!point.is_array() || point.size() != 2 || !point[0].is_number()) {
            p.error("expected a value, [from, to] or [[seconds, value], ...]");
            continue;
        }
        const double t = point[0].get<double>();
        // An equal time is refused as well, so no two points share a time.
        if (t < 0.0 || t <= last) {
            p.error("point times start at 0 or later and increase");
            continue;
        }
        // Kept even if the value turns out bad, so that the next point is still compared with this
        // one's time.
        last = t;
        if (curveValue(p.element(1), notes, lo, hi, x)) c.points.push_back({t, x});
    }
    if (list.empty()) v.error("expected at least one point");
    return clean(v, before);
}

// A list gives the envelope as timed points with levels from 0 to 1; an object gives it as stages.
Envelope readEnvelope(const ContentReader& v) {
    Envelope e;
    if (v.isList()) {
        e.points = true;
        readCurve(v, false, 0.0, 1.0, false, e.levels);
        // readCurve accepts [from, to], which has no times in seconds, so that form is refused
        // here.
        if (e.levels.relative) v.error("envelope points are [[seconds, level], ...]");
        return e;
    }
    const Obj o(v, {"attack", "hold", "decay", "sustain", "release", "shape"});
    e.attack = o.number("attack", 0.005, 0.0, kMaxLength);
    e.hold = o.number("hold", 0.0, 0.0, kMaxLength);
    e.decay = o.number("decay", 0.0, 0.0, kMaxLength);
    // Without a decay the level stays full until the release; with one it falls to 0 unless
    // "sustain" says otherwise. So {"decay": 0.2} alone fades out.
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

// Appends the formants of one vowel or of a list of them, in the order given. An unknown name is
// reported and skipped.
void readVowels(const ContentReader& v, std::vector<Formant>& out) {
    std::vector<std::string> names;
    if (v.isString()) names.push_back(v.value().get<std::string>());
    else if (v.isList())
        for (auto& x : v.value()) names.push_back(x.is_string() ? x.get<std::string>() : std::string("?"));
    for (auto& n : names) {
        auto it = kVowels.find(n);
        if (it == kVowels.end()) v.error("\"" + n + "\" is not one of a, e, i, o, u");
        else out.push_back(it->second);
    }
    // Reached both by an empty list and by a value that is neither a text nor a list.
    if (names.empty()) v.error("expected a vowel or a list of vowels");
}

Filter readFilter(const ContentReader& v) {
    const Obj o(v, {"type", "freq", "q", "vowel", "shift"});
    Filter f;
    if (!o.valid()) return f;
    const std::string t = o.choice("type", "", {"lowpass", "highpass", "bandpass", "formant"});
    if (!o.has("type")) o.error("\"type\" is one of lowpass, highpass, bandpass, formant");
    // Empty when the type is missing or was refused. The other keys cannot be judged without it,
    // so reading stops at that one problem.
    if (t.empty()) return f;
    if (t == "formant") {
        f.kind = Filter::Vowel;
        if (!o.has("vowel")) o.error("a formant filter needs \"vowel\" (a, e, i, o, u, or a list of them)");
        else readVowels(o.at("vowel"), f.vowels);
        f.shift = o.number("shift", 1.0, 0.25, 4.0);
        // The key list given to Obj is the union of what the filter types take, so a key that
        // belongs to another type has to be refused by hand, here and at the end.
        if (o.has("freq") || o.has("q")) o.error("a formant filter takes \"vowel\" and \"shift\"");
        return f;
    }
    f.kind = t == "lowpass" ? Filter::LowPass : t == "highpass" ? Filter::HighPass : Filter::BandPass;
    // The cutoff is a curve, so it may be a number, a note, a sweep or timed points, from 10 to
    // 20,000 Hz.
    if (!o.has("freq")) o.error("a filter needs \"freq\"");
    else readCurve(o.at("freq"), true, 10.0, 20000.0, true, f.freq);
    f.q = o.number("q", f.kind == Filter::BandPass ? 1.0 : 0.707, 0.1, 40.0);
    if (o.has("vowel") || o.has("shift")) o.error("\"vowel\" and \"shift\" belong to formant filters");
    return f;
}

// The hash is written out because std::hash may differ between standard libraries, while this
// gives a name the same seed everywhere.
uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Shared by vibrato, jitter and tremolo. The caller sets the greatest depth and whether "delay" is
// allowed; as Obj accepts that key in either case, it is refused by hand where it does not belong.
Modulation readModulation(const ContentReader& v, bool delay, double maxDepth) {
    const Obj o(v, {"rate", "depth", "delay"});
    if (!delay && o.has("delay")) o.error("unknown key \"delay\"");
    Modulation m;
    m.rate = o.number("rate", 5.0, 0.01, 200.0);
    m.depth = o.number("depth", 0.5, 0.0, maxDepth);
    m.delay = o.number("delay", 0.0, 0.0, kMaxLength);
    return m;
}

void readHarmonics(const ContentReader& v, std::vector<double>& out) {
    const Value& h = v.value();
    // Unlike the other readers, this one stops at the first problem. Levels read before a bad one
    // stay in out, which does no harm as the recorded problem discards the recipe.
    if (!h.is_array() || h.empty() || h.size() > 16) return v.error("a list of 1 to 16 levels");
    for (auto& a : h) {
        if (!a.is_number() || a.get<double>() < 0.0 || a.get<double>() > 1.0) return v.error("levels go from 0 to 1");
        out.push_back(a.get<double>());
    }
}

Repeat readRepeat(const ContentReader& v) {
    const Obj r(v, {"count", "every", "transpose", "fade", "jitter", "scatter"});
    Repeat out;
    if (!r.valid()) return out;
    out.count = r.integer("count", 1, 1, 256);
    if (!r.has("every")) r.error("a repeat needs \"every\" (seconds)");
    // The default of 0 lies below the least allowed value, so it remains only where "every" is
    // missing or bad, and both are reported.
    out.every = r.number("every", 0.0, 0.001, kMaxLength);
    out.transpose = r.number("transpose", 0.0, -24.0, 24.0);
    out.fade = r.number("fade", 1.0, 0.0, 2.0);
    out.jitter = r.number("jitter", 0.0, 0.0, 1.0);
    out.scatter = r.number("scatter", 0.0, 0.0, 24.0);
    return out;
}

// The voices of a tone, chirp or chord (not of an instrument, whose notes come from its track).
void readVoices(const Obj& o, const std::string& type, Layer& l) {
    if (type == "chord") {
        // An empty list counts as no list, so a chord that is accepted has at least one voice.
        const bool listed = o.has("notes") && o.at("notes").isList() && o.at("notes").size() > 0;
        if (!listed) o.error("a chord needs \"notes\": a list of notes or frequencies");
        if (o.has("freq")) o.error("a chord takes \"notes\", not \"freq\"");
        if (!listed) return;
        const ContentReader notes = o.at("notes");
        for (size_t i = 0; i < notes.size(); ++i) {
            Curve voice;
            // A chord note is read as a full curve, so it can sweep like the "freq" of a tone. A
            // bad one is left out and the rest are still checked.
            if (readCurve(notes.element(i), true, 10.0, 20000.0, true, voice)) l.voices.push_back(std::move(voice));
        }
        return;
    }
    if (o.has("notes")) o.error("only a chord takes \"notes\"");
    if (!o.has("freq")) return o.error("a " + type + " needs \"freq\"");
    Curve voice;
    if (!readCurve(o.at("freq"), true, 10.0, 20000.0, true, voice)) return;
    // A tone may sweep too, but a chirp must. The problem is placed at "freq" and not at the
    // layer.
    if (type == "chirp" && voice.constant()) o.at("freq").error("a chirp sweeps: [from, to] or points");
    l.voices.push_back(std::move(voice));
}

// The shared keys of a layer and an instrument; `instrument` leaves frequency to the notes.
Layer readLayer(const ContentReader& v, bool instrument) {
    // One key list serves the four layer types and instruments. Keys that are known but do not
    // suit the type are refused below, with a message that says why.
    static const std::initializer_list<std::string_view> kLayerKeys = {
        "type", "wave", "width", "harmonics", "freq", "notes", "color", "vibrato", "jitter", "tremolo",
        "filter", "envelope", "drive", "gain", "start", "length", "repeat"};
    const Obj o(v, kLayerKeys);
    Layer l;
    if (!o.valid()) return l;
    const std::string type = o.choice("type", "", {"tone", "chirp", "chord", "noise"});
    if (!o.has("type")) o.error("\"type\" is one of tone, chirp, chord, noise");
    // Nothing more is checked without a type, because which keys are allowed depends on it.
    if (type.empty()) return l;
    l.noise = type == "noise";
    if (l.noise) {
        for (const char* k : {"wave", "width", "harmonics", "freq", "notes", "vibrato", "jitter"})
            if (o.has(k)) o.error(std::string("noise takes no \"") + k + "\"");
        const std::string c = o.choice("color", "white", {"white", "pink", "brown"});
        l.color = c == "white" ? Noise::White : c == "pink" ? Noise::Pink : Noise::Brown;
    } else {
        if (o.has("color")) o.error("only noise takes \"color\"");
        const std::string w = o.choice("wave", "sine", {"sine", "triangle", "square", "saw", "pulse"});
        l.wave = w == "sine" ? Wave::Sine : w == "triangle" ? Wave::Triangle : w == "square" ? Wave::Square
                                                                     : w == "saw"   ? Wave::Saw
                                                                                    : Wave::Pulse;
        l.width = o.number("width", 0.5, 0.05, 0.95);
        if (o.has("harmonics")) {
            if (o.has("wave")) o.error("give \"wave\" or \"harmonics\", not both");
            readHarmonics(o.at("harmonics"), l.harmonics);
            // Set after "wave" was read, so that the harmonics replace its default, sine.
            l.wave = Wave::Harmonics;
        }
        // An instrument still needs a type, but its pitches come from the notes of its track, so
        // readVoices is not called and voices stays empty.
        if (instrument) {
            if (o.has("freq") || o.has("notes")) o.error("an instrument's notes come from the track");
        } else {
            readVoices(o, type, l);
        }
        // Depths reach 12 for vibrato and jitter but 1 for tremolo, and only vibrato takes a
        // "delay". Noise has no pitch to move, so it gets only the tremolo below.
        if (o.has("vibrato")) l.vibrato = readModulation(o.at("vibrato"), true, 12.0);
        if (o.has("jitter")) l.jitter = readModulation(o.at("jitter"), false, 12.0);
    }
    if (o.has("tremolo")) l.tremolo = readModulation(o.at("tremolo"), false, 1.0);
    if (o.has("filter")) l.filter = readFilter(o.at("filter"));
    if (o.has("envelope")) l.envelope = readEnvelope(o.at("envelope"));
    l.drive = o.number("drive", 0.0, 0.0, 20.0);
    l.gain = o.number("gain", 1.0, 0.0, 4.0);
    // When and how often an instrument sounds is decided by its track, so it returns before the
    // keys of timing.
    if (instrument) {
        for (const char* k : {"start", "length", "repeat"})
            if (o.has(k)) o.error(std::string("an instrument takes no \"") + k + "\"");
        return l;
    }
    l.start = o.number("start", 0.0, 0.0, kMaxLength);
    // -1 lies outside the allowed range and so marks a layer without a "length" of its own.
    l.length = o.number("length", -1.0, 0.001, kMaxLength);
    if (o.has("repeat")) l.repeat = readRepeat(o.at("repeat"));
    return l;
}

// Reads a number or a fraction, above 0 and up to 64 beats: "0.5" gives 0.5 and "3/4" gives 0.75.
// On failure out keeps its value, which lets readNotes fall back to the step.
bool readBeats(const std::string& s, const ContentReader& at, double& out) {
    const size_t slash = s.find('/');
    try {
        size_t used = 0;
        if (slash == std::string::npos) {
            const double b = std::stod(s, &used);
            // std::stod stops quietly at the first character it cannot use, so the count must
            // cover the whole text: "1x" uses 1 of 2 characters and is refused.
            if (used == s.size() && b > 0.0 && b <= 64.0) {
                out = b;
                return true;
            }
        } else {
            const double a = std::stod(s.substr(0, slash), &used);
            size_t used2 = 0;
            const double b = std::stod(s.substr(slash + 1), &used2);
            // Both halves must be used up, so "1/2/3" fails, its second half "2/3" being read only
            // up to the slash.
            if (used == slash && used2 == s.size() - slash - 1 && a > 0.0 && b > 0.0 && a / b <= 64.0) {
                out = a / b;
                return true;
            }
        }
    } catch (const std::exception&) {
    }
    at.error("\"" + s + "\" is not a number of beats (like 1, 0.5, 3/4)");
    return false;
}

// "C5 E5:2 r C4+E4+G4:4 | x - x x": notes (joined by + for a chord), r or - for a rest, x for a
// hit of the track's sound, each with an optional :beats (else the track's "step"); | is ignored.
std::vector<Note> readNotes(const std::string& text, double step, bool hits, const ContentReader& at,
                            double& total) {
    std::vector<Note> notes;
    // The running position in beats. With a step of 1, "C5 E5:2 r" puts C5 at 0 and E5 at 1, the
    // rest starts at 3, and the total is 4.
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
        // Without a colon find gives npos, and substr then takes the whole token.
        const std::string body = token.substr(0, colon);
        double beats = step;
        // A bad length is reported and leaves beats at the step, so that reading can go on.
        if (colon != std::string::npos) readBeats(token.substr(colon + 1), at, beats);
        if (body != "r" && body != "-") {
            Note n;
            n.beat = beat;
            n.beats = beats;
            // A hit carries no frequency; its freqs stay empty.
            if (hits) {
                if (body != "x")
                    at.error("a track that plays a sound takes x (a hit) and r or - (a rest), not \"" + body + "\"");
            } else {
                size_t k = 0;
                // The test is <= so that an empty last part is looked at as well: "C4+" reaches k
                // = 3 with nothing left, and noteFrequency reports it. After the last part k is
                // one past the size, which ends the loop.
                while (k <= body.size()) {
                    const size_t plus = std::min(body.find('+', k), body.size());
                    double freq = 0.0;
                    if (noteFrequency(body.substr(k, plus - k), at, freq)) n.freqs.push_back(freq);
                    k = plus + 1;
                }
            }
            notes.push_back(std::move(n));
        }
        // Rests move the position too, though they add no note.
        beat += beats;
    }
    total = beat;
    return notes;
}

// Reads one track, which plays either an instrument of its own or another sound found through
// lookup. After a bad sound or instrument the remaining keys are still read, so that their
// problems show as well.
Track readTrack(const ContentReader& v, const SoundRecipe::Lookup& lookup) {
    const Obj o(v, {"instrument", "sound", "notes", "gain", "step", "legato"});
    Track t;
    if (!o.valid()) return t;
    // Equal means both are given or neither is; either way it is one mistake.
    if (o.has("instrument") == o.has("sound")) {
        o.error("a track has an \"instrument\" or a \"sound\"");
    } else if (o.has("sound")) {
        const ContentReader sound = o.at("sound");
        if (!sound.isString()) {
            sound.error("expected the name of a sound");
        } else {
            const std::string name = sound.value().get<std::string>();
            // An empty lookup finds nothing, so naming a sound is then reported as unknown.
            t.sound = lookup ? lookup(name) : nullptr;
            if (!t.sound) sound.error("unknown sound \"" + name + "\"");
        }
    } else {
        t.instrument = readLayer(o.at("instrument"), true);
    }
    t.gain = o.number("gain", 1.0, 0.0, 4.0);
    t.legato = o.number("legato", 0.9, 0.05, 4.0);
    // The length of a note without ":beats", from 1/64 of a beat to 64 beats.
    const double step = o.number("step", 1.0, 1.0 / 64.0, 64.0);
    if (!o.has("notes") || !o.at("notes").isString()) {
        o.error("a track needs \"notes\": a text of notes");
        return t;
    }
    // A track with a sound plays hits, even when that sound is missing (reported above).
    const bool hits = o.has("sound") && !o.has("instrument");
    t.notes = readNotes(o.at("notes").value().get<std::string>(), step, hits, o.at("notes"), t.totalBeats);
    return t;
}

// Fills r from the top object. The tracks come first because the length may be derived from their
// beats and tempo, and the default seam of a loop depends on whether there are any.
void readRecipe(const std::string& name, const ContentReader& v, const SoundRecipe::Lookup& lookup, SoundRecipe& r) {
    const Obj o(v, {"length", "beats", "tempo", "loop", "peak", "seed", "layers", "tracks", "echo"});
    if (!o.valid()) return;
    // The name is part of the seed, so two sounds with the same recipe get different seeds, and
    // renaming a sound changes its seed. "seed" gives a variant; 0 leaves the name's hash as it
    // is.
    r.seed = hashName(name) ^ uint64_t(o.integer("seed", 0, 0, 1 << 30));
    r.peak = o.number("peak", 0.8, 0.01, 1.0);
    bool tracksRead = true;  // the music's length can be told from its tracks
    bool listsRead = true;   // "layers" and "tracks", where given, are lists
    if (o.has("tracks")) {
        const size_t before = v.errors().size();
        if (!o.has("tempo")) o.error("music (\"tracks\") needs \"tempo\" in beats per minute");
        // A missing tempo is reported above, but 120 stands in for it so that the rest can be
        // checked.
        r.tempo = o.number("tempo", 120.0, 20.0, 1000.0);
        const ContentReader tracks = o.at("tracks");
        if (!tracks.isList()) {
            tracks.error("expected a list");
            listsRead = false;
        }
        for (size_t i = 0; i < tracks.size(); ++i)
            r.tracks.push_back(readTrack(o.part(tracks, i, "track " + std::to_string(i + 1)), lookup));
        // False after any problem in the tracks or the tempo, since the beats counted may then be
        // wrong.
        tracksRead = clean(v, before);
    } else if (o.has("tempo") || o.has("beats")) {
        o.error("\"tempo\" and \"beats\" belong to music (\"tracks\")");
    }
    if (o.has("length") && o.has("beats")) o.error("give \"length\" or \"beats\", not both");
    bool lengthKnown = true;
    if (o.has("beats")) {
        const double beats = o.number("beats", 1.0, 0.25, 1024.0);
        // Guards the division: the tempo is read only when there are tracks. With one, 16 beats at
        // 120 a minute give 16 * 60 / 120 = 8 seconds.
        lengthKnown = r.tempo > 0.0;
        if (lengthKnown) r.length = beats * 60.0 / r.tempo;
    } else if (o.has("length")) {
        r.length = o.number("length", 1.0, 0.001, kMaxLength);
    } else if (!r.tracks.empty()) {
        double beats = 0.0;
        // The longest track sets the length: tracks of 8 and 6 beats at 120 a minute give 4
        // seconds.
        for (auto& t : r.tracks) beats = std::max(beats, t.totalBeats);
        r.length = beats * 60.0 / r.tempo;
        lengthKnown = tracksRead;
    } else {
        o.error("a sound needs \"length\" (seconds)");
        lengthKnown = false;
    }
    // Needed for lengths worked out from beats: 1024 beats at a tempo of 20 would last 3072
    // seconds, and tracks without any beats give 0. It is skipped when the length is unknown, to
    // avoid a second message for one mistake.
    if (lengthKnown && (r.length <= 0.0 || r.length > kMaxLength)) o.error("a sound lasts up to 60 seconds");
    if (o.has("layers")) {
        const ContentReader layers = o.at("layers");
        if (!layers.isList()) {
            layers.error("expected a list");
            listsRead = false;
        }
        for (size_t i = 0; i < layers.size(); ++i)
            r.layers.push_back(readLayer(o.part(layers, i, "layer " + std::to_string(i + 1)), false));
    }
    // When "layers" or "tracks" was given but is no list, that has been reported already, and this
    // message would only mislead.
    if (r.layers.empty() && r.tracks.empty() && listsRead) o.error("a sound needs \"layers\" or \"tracks\"");
    if (o.has("loop")) {
        // Music folds up to 2 s of ringing notes over its start; textures crossfade 0.1 s.
        const ContentReader lv = o.at("loop");
        if (lv.isBoolean()) {
            r.loop = lv.value().get<bool>();
            r.wrapSeam = !r.tracks.empty();
            r.seam = r.wrapSeam ? 2.0 : 0.1;
        } else {
            // Giving an object turns looping on by itself. Its keys change the kind of seam and
            // its length.
            const Obj lo(lv, {"seam", "time"});
            r.loop = true;
            r.wrapSeam = lo.choice("seam", r.tracks.empty() ? "crossfade" : "wrap", {"crossfade", "wrap"}) == "wrap";
            // The default follows the seam chosen on the line before, not the kind of sound: music
            // set to "crossfade" gets 0.1 s.
            r.seam = lo.number("time", r.wrapSeam ? 2.0 : 0.1, 0.001, 10.0);
        }
    }
    // An empty object is enough for an echo with these defaults; without the key the recipe's echo
    // fields are left as they are.
    if (o.has("echo")) {
        const Obj e(o.at("echo"), {"delay", "feedback", "mix"});
        r.echoDelay = e.number("delay", 0.25, 0.005, 4.0);
        r.echoFeedback = e.number("feedback", 0.3, 0.0, 0.95);
        r.echoMix = e.number("mix", 0.3, 0.0, 1.0);
    }
}

}  // namespace

// Reads into a local recipe and moves it out only on success, so out is unchanged after a failure.
// Counting from before lets several recipes share one error list without an earlier one's problems
// failing this one.
bool SoundRecipe::read(const std::string& name, const ContentReader& recipe, const Lookup& lookup, SoundRecipe& out) {
    const size_t before = recipe.errors().size();
    SoundRecipe r;
    readRecipe(name, recipe, lookup, r);
    if (!clean(recipe, before)) return false;
    out = std::move(r);
    return true;
}

// For callers without an error list: it makes one for this recipe, with an empty place as the
// root, and returns its text. error is set only on failure.
bool SoundRecipe::read(const std::string& name, const Value& recipe, const Lookup& lookup, SoundRecipe& out,
                       std::string& error) {
    ContentErrors errors;
    if (read(name, ContentReader(recipe, ContentPlace(), errors), lookup, out)) return true;
    error = errors.text();
    return false;
}

}  // namespace ph
