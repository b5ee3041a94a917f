// One layer instance of a synthesised sound: its pitch, envelope and how long it sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/SynthBlocks.h"

namespace {

using namespace ph::synth;

// One voice whose pitch curve has a single point at time 0, so the pitch stays at hz for the whole
// layer and a count of cycles can be checked against it.
Layer sineAt(double hz) {
    Layer l;
    l.voices.push_back(Curve{{{0.0, hz}}});
    return l;
}

// Rising zero crossings of the samples from `from` on.
int risingCrossings(const std::vector<float>& s, size_t from) {
    int n = 0;
    // The sample before must be strictly below zero, so silence counts nothing and neither does a
    // sine's own start from 0. That start is why the callers allow a difference of 1.
    for (size_t i = from + 1; i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
    return n;
}

TEST(SynthBlocksTest, AnEnvelopeSoundsUntilItHasDecayedToSilenceOrForTheWholeLength) {
    struct Case {
        const char* what;
        Envelope envelope;
        double length, audible, release;
    };
    Envelope pluck;  // decays to nothing after 0.005 + 0.1 + 0.2 s
    pluck.hold = 0.1;
    pluck.decay = 0.2;
    pluck.sustain = 0.0;
    Envelope held = pluck;
    held.sustain = 0.3;
    // The release of 0.5 is set only to show that it is ignored: with points on, the expected
    // release is 0.0.
    Envelope drawn;
    drawn.points = true;
    drawn.release = 0.5;
    const Case cases[] = {
        {"a pluck in a long note", pluck, 2.0, 0.305, 0.01},
        {"a pluck in a short note", pluck, 0.1, 0.1, 0.01},
        {"a sustained note", held, 2.0, 2.0, 0.01},
        {"points: no release of their own", drawn, 1.5, 1.5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shorter of the two times wins: the pluck's 0.305 s inside a 2 s note, but 0.1 s when
        // the note ends first. A sustain above zero never decays to silence, so it lasts the full
        // length.
        EXPECT_NEAR(audibleLength(c.envelope, c.length), c.audible, 1e-12);
        EXPECT_DOUBLE_EQ(envelopeRelease(c.envelope), c.release);
    }
}

TEST(SynthBlocksTest, ALayerSoundsAtItsPitchTransposedAndEndsInSilence) {
    Scratch scratch;
    Rng rng(7);
    std::vector<float> out(static_cast<size_t>(kRate));  // one second
    renderLayer(sineAt(441.0), 0.0, out, scratch, rng);
    EXPECT_NEAR(risingCrossings(out, 0), 441, 1);
    EXPECT_NEAR(out.back(), 0.0f, 1e-3f) << "the release takes it down at the end";
    renderLayer(sineAt(441.0), 12.0, out, scratch, rng);
    EXPECT_NEAR(risingCrossings(out, 0), 882, 1) << "twelve semitones up: an octave";
}

TEST(SynthBlocksTest, TheSameSeedGivesTheSameNoise) {
    Layer noise;
    noise.noise = true;
    Scratch scratch;
    std::vector<float> a(2000), b(2000), c(2000);
    // Each render gets its own generator, because drawing noise advances it; a shared one would
    // give the second render different numbers.
    Rng r1(42), r2(42), r3(43);
    renderLayer(noise, 0.0, a, scratch, r1);
    renderLayer(noise, 0.0, b, scratch, r2);
    renderLayer(noise, 0.0, c, scratch, r3);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
