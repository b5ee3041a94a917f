// Synthesis recipes: what each construct renders, and the error each mistake gets.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Json.h"

namespace {

// Renders small JSON recipes and checks the result by measurement: sign changes stand for pitch,
// the largest sample for loudness, and steps between neighbours for a smooth seam. Recipes with
// mistakes go the same way, but there the error text is what counts. Single recipes pass through
// the render helper or SoundRecipe::read, while whole files go through SoundBank::render, which
// puts the file and sound names before each problem.
ph::Value json(const char* text) { return ph::Value::parse(text); }

// The null lookup means a track here has no other sounds to draw on, which the "drum" case below
// relies on. Passing error tells the helper that a failure may be expected, so it hands the text
// back; without it, a failed render is reported as a test failure with its message.
ph::AudioClipPtr render(const ph::Value& recipe, std::string* error = nullptr) {
    std::string e;
    auto clip = ph::SoundSynth::render("test", recipe, nullptr, e);
    if (error) *error = e;
    EXPECT_TRUE(clip || error) << e;
    return clip;
}

// Sign changes per second over [from, to) seconds: twice the frequency of a plain tone.
double crossingRate(const ph::AudioClip& c, double from, double to) {
    const auto d = c.data();
    const size_t a = size_t(from * 44100), b = size_t(to * 44100);
    int n = 0;
    // Starting at a + 1 keeps both samples of a pair inside the window, and zero counts as
    // positive. A 440 Hz tone from 0.1 to 0.9 s changes sign about 704 times, and 704 / 0.8 gives
    // 880. The end is not clamped to the clip, so to must lie within it.
    for (size_t i = a + 1; i < b; ++i)
        if ((d[i - 1] < 0.0f) != (d[i] < 0.0f)) ++n;
    return n / (to - from);
}

// The default end is far past any clip, and the loop clamps it to the clip's size. A window that
// starts beyond the end gives 0.
float peakOf(const ph::AudioClip& c, double from = 0.0, double to = 1e9) {
    const auto d = c.data();
    float p = 0.0f;
    for (size_t i = size_t(from * 44100); i < std::min(d.size(), size_t(to * 44100)); ++i) p = std::max(p, std::abs(d[i]));
    return p;
}

TEST(SoundSynthTest, AToneSoundsAtItsNoteAndIsScaledToItsPeak) {
    auto c = render(json(R"({"length": 1, "peak": 0.5, "layers": [{"type": "tone", "freq": "A4"}]})"));
    EXPECT_EQ(c->samples(), 44100);
    // One crossing more or less in this 0.8 s window moves the rate by 1.25, so a tolerance of 3
    // allows for where the window cuts the wave.
    EXPECT_NEAR(crossingRate(*c, 0.1, 0.9), 880.0, 3.0);
    EXPECT_NEAR(peakOf(*c), 0.5f, 1e-6f);
}

TEST(SoundSynthTest, AChirpSweepsFromOneFrequencyToTheOther) {
    auto c = render(json(R"({"length": 1, "layers": [{"type": "chirp", "freq": [200, 800]}]})"));
    // The windows are short because the pitch keeps moving. In 0.05 s a single crossing is worth
    // 20 per second, so the tolerances are one crossing here and two below: 197 to 217 Hz near the
    // start, 760 to 800 Hz near the end.
    EXPECT_NEAR(crossingRate(*c, 0.0, 0.05), 2 * 207.0, 20.0);
    EXPECT_NEAR(crossingRate(*c, 0.95, 1.0), 2 * 780.0, 40.0);
}

TEST(SoundSynthTest, NotesOfATrackFollowTheTempo) {
    auto c = render(json(R"({"tempo": 60, "tracks": [{"instrument": {"type": "tone"}, "notes": "C4 E4 r G4:2", "legato": 1}]})"));
    ASSERT_EQ(c->samples(), 5 * 44100) << "1 + 1 + 1 + 2 beats at 60 a minute";
    // At one beat a second the notes start at 0, 1 and 3 s, with the rest at 2 s. Each window
    // stays 0.1 s away from the joins, where two notes or a fade would spoil the count.
    EXPECT_NEAR(crossingRate(*c, 0.1, 0.9), 2 * 261.63, 4.0);
    EXPECT_NEAR(crossingRate(*c, 1.1, 1.9), 2 * 329.63, 4.0);
    EXPECT_LT(peakOf(*c, 2.1, 2.9), 1e-3f) << "the rest";
    EXPECT_NEAR(crossingRate(*c, 3.1, 4.9), 2 * 392.0, 4.0);
}

TEST(SoundSynthTest, AnEnvelopeThatDecaysEndsInSilenceAndRepeatsComeBack) {
    auto c = render(json(R"({"length": 1, "layers": [{"type": "noise", "envelope": {"attack": 0.001, "decay": 0.1},
                                                       "repeat": {"count": 2, "every": 0.5}}]})"));
    // The last two windows are the first two moved by the 0.5 s of "every". The quiet stretch
    // between the bursts has to be checked as well, or steady noise would pass.
    EXPECT_GT(peakOf(*c, 0.0, 0.02), 0.3f);
    EXPECT_LT(peakOf(*c, 0.15, 0.5), 0.01f);
    EXPECT_GT(peakOf(*c, 0.5, 0.52), 0.3f);
    EXPECT_LT(peakOf(*c, 0.65, 1.0), 0.01f);
}

TEST(SoundSynthTest, ALoopingTextureJoinsItsEndToItsStart) {
    auto c = render(json(R"({"length": 0.5, "loop": true,
                             "layers": [{"type": "noise", "color": "pink", "filter": {"type": "lowpass", "freq": 300}}]})"));
    const auto d = c->data();
    ASSERT_EQ(d.size(), size_t(0.5 * 44100));
    float biggest = 0.0f;
    for (size_t i = 1; i < d.size(); ++i) biggest = std::max(biggest, std::abs(d[i] - d[i - 1]));
    // The seam may be as large as the largest step anywhere in the clip, as noise has no single
    // usual step. A clip faded to zero at both ends would pass this too, which is why the next
    // check wants a first sample away from zero.
    EXPECT_LE(std::abs(d.front() - d.back()), biggest);
    EXPECT_GT(std::abs(d.front()), 1e-3f) << "a texture plays through its seam, it does not fade there";
}

TEST(SoundSynthTest, MistakesInARecipeSayWhereTheyAre) {
    struct Case {
        ph::Value recipe;
        // Only a fragment of the message: it is searched for in the error, so the wording around
        // it may change. Layers and tracks are counted from 1.
        std::string error;
    };
    const std::vector<Case> cases = {
        {json(R"({"layers": [{"type": "tone", "freq": 440}]})"), "a sound needs \"length\" (seconds)"},
        {json(R"({"length": 1, "layres": []})"), "unknown key \"layres\""},
        {json(R"({"length": 1, "layers": [{"type": "tone", "freq": "H4"}]})"), "layer 1: \"freq\": \"H4\" is not a note"},
        {json(R"({"length": 1, "layers": [{"type": "tone", "freq": 440}, {"type": "hum"}]})"),
         "layer 2: \"type\" is one of tone, chirp, chord, noise"},
        {json(R"({"length": 1, "layers": [{"type": "chirp", "freq": 300}]})"), "layer 1: \"freq\": a chirp sweeps"},
        {json(R"({"length": 1, "layers": [{"type": "noise", "freq": 300}]})"), "layer 1: noise takes no \"freq\""},
        {json(R"({"length": 1, "layers": [{"type": "tone", "freq": 30000}]})"), "layer 1: \"freq\": values go from"},
        {json(R"({"length": 1, "layers": [{"type": "tone", "freq": 300, "filter": {"type": "formant", "vowel": "y"}}]})"),
         "layer 1: \"filter\": \"vowel\": \"y\" is not one of a, e, i, o, u"},
        {json(R"({"length": 1, "layers": [{"type": "tone", "freq": 300, "envelope": {"attack": -1}}]})"),
         "layer 1: \"envelope\": \"attack\" is a number from 0 to 60"},
        {json(R"({"length": 1, "tracks": []})"), "music (\"tracks\") needs \"tempo\""},
        {json(R"({"tempo": 120, "tracks": [{"sound": "drum", "notes": "x"}]})"), "track 1: \"sound\": unknown sound \"drum\""},
        {json(R"({"tempo": 120, "tracks": [{"instrument": {"type": "tone"}, "notes": "C4:zero"}]})"),
         "track 1: \"notes\": \"zero\" is not a number of beats"},
        {json(R"({"length": 1, "beats": 4, "tempo": 120, "tracks": []})"), "give \"length\" or \"beats\", not both"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(render(c.recipe, &error)) << c.recipe.dump();
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nwanted: " << c.error;
    }
}

// A recipe's reading goes on past its first mistake: each bad sound of the file shows every one
// of its problems, a line each, and values of the wrong kind are problems like the rest.
TEST(SoundSynthTest, EveryMistakeOfEveryBadSoundIsALineOfItsOwn) {
    // "good" has no mistake and adds no line, yet it must not reach out either, because the file
    // as a whole fails. In the last track two of the three notes are wrong and each gets its own
    // line, so reading has to go on within a text of notes too.
    const ph::Value file = json(R"({"sounds": {
        "bad": {"length": 1, "peak": 2, "layers": [{"type": "tone", "freq": "H4"},
                                                  {"type": "noise", "color": "blue", "filter": {"type": "lowpass"}}]},
        "good": {"length": 0.1, "layers": [{"type": "noise"}]},
        "music": {"tempo": 120, "tracks": [{"sound": 5, "notes": 3}, {"instrument": {"type": "tone"}, "notes": "C4 Q4:2 E4:zero"}]}}})");
    std::map<std::string, ph::AudioClipPtr> out;
    std::string error;
    EXPECT_FALSE(ph::SoundBank::render(file, "sounds.json", out, error));
    const std::vector<std::string> expected = {
        "sounds.json: sound \"bad\": \"peak\" is a number from 0.01 to 1",
        "sounds.json: sound \"bad\": layer 1: \"freq\": \"H4\" is not a note (like C4, F#5, Bb3)",
        "sounds.json: sound \"bad\": layer 2: \"color\" is one of white, pink, brown",
        "sounds.json: sound \"bad\": layer 2: \"filter\": a filter needs \"freq\"",
        "sounds.json: sound \"music\": track 1: \"sound\": expected the name of a sound",
        "sounds.json: sound \"music\": track 1: a track needs \"notes\": a text of notes",
        "sounds.json: sound \"music\": track 2: \"notes\": \"Q4\" is not a note (like C4, F#5, Bb3)",
        "sounds.json: sound \"music\": track 2: \"notes\": \"zero\" is not a number of beats (like 1, 0.5, 3/4)",
    };
    std::vector<std::string> lines;
    std::istringstream text(error);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Comparing the whole list fixes the order and the number of the lines as well as their text,
    // so a problem reported twice would fail.
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(out.empty()) << "nothing of a bad file is kept";
    // One recipe on its own: the same lines without the file and the sound.
    ph::SoundRecipe recipe;
    // A marker that differs from the recipe's own length of 1, so that a partly filled output
    // would show.
    recipe.length = 7.0;
    EXPECT_FALSE(ph::SoundRecipe::read("bad", file["sounds"]["bad"], nullptr, recipe, error));
    // Compared as one string, this also shows that no newline follows the last problem; splitting
    // with getline above would not notice one.
    EXPECT_EQ(error, "\"peak\" is a number from 0.01 to 1\n"
                     "layer 1: \"freq\": \"H4\" is not a note (like C4, F#5, Bb3)\n"
                     "layer 2: \"color\" is one of white, pink, brown\n"
                     "layer 2: \"filter\": a filter needs \"freq\"");
    EXPECT_EQ(recipe.length, 7.0) << "a bad recipe leaves the output alone";
}

TEST(SoundSynthTest, AFileNamesTheSoundThatIsWrongAndRejectsSoundsUsingThemselves) {
    std::map<std::string, ph::AudioClipPtr> out;
    std::string error;
    const ph::Value bad = json(R"({"sounds": {"ok": {"length": 0.1, "layers": [{"type": "noise"}]}, "broken": {"length": 0.1}}})");
    EXPECT_FALSE(ph::SoundBank::render(bad, "sounds.json", out, error));
    EXPECT_EQ(error, "sounds.json: sound \"broken\": a sound needs \"layers\" or \"tracks\"");
    // "a" needs "b" and "b" needs "a", so neither can be rendered first; the load has to end with
    // an error.
    const ph::Value loop = json(R"({"sounds": {"a": {"tempo": 120, "tracks": [{"sound": "b", "notes": "x"}]},
                                               "b": {"tempo": 120, "tracks": [{"sound": "a", "notes": "x"}]}}})");
    EXPECT_FALSE(ph::SoundBank::render(loop, "sounds.json", out, error));
    EXPECT_NE(error.find("uses itself through its tracks"), std::string::npos) << error;
    const ph::Value uses = json(R"({"sounds": {"hit": {"length": 0.05, "layers": [{"type": "noise"}]},
                                               "beat": {"tempo": 120, "tracks": [{"sound": "hit", "notes": "x x r x"}]}}})");
    // Empties the map so that what is looked up below can only come from this render.
    out.clear();
    ASSERT_TRUE(ph::SoundBank::render(uses, "sounds.json", out, error)) << error;
    // Four steps of one beat at 120 a minute last 0.5 s each, so 2 s in all. The rest takes up its
    // beat like a hit, and the 0.05 s length of "hit" does not shorten the track.
    EXPECT_EQ(out.at("beat")->samples(), 2 * 44100);
}

}  // namespace
