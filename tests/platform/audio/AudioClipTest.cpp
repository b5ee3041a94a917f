// Clips as the mixer and the talk-back read them: float clips and 16-bit recordings.
#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/AudioClip.h"

namespace {

TEST(AudioClipTest, SamplesBecomeTheNearest16BitStepWithinTheRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in;
        int16_t out;
    };
    // A sample is scaled by 32768 and rounded, so 1.4 steps give 1 and 1.6 give 2. Full scale is
    // lopsided: -1.0 fits as -32768, but 1.0 would be 32768, one more than int16_t holds, and
    // becomes 32767. NaN has no nearest step and reads as silence.
    const Case cases[] = {
        {0.0f, 0},           {0.5f, 16384},          {-0.5f, -16384},      {-1.0f, -32768},
        {1.0f, 32767},       {3.0f, 32767},          {-3.0f, -32768},      {1.4f / 32768.0f, 1},
        {1.6f / 32768.0f, 2}, {-1.6f / 32768.0f, -2}, {123.0f / 32768.0f, 123}, {nan, 0},
        {inf, 32767},        {-inf, -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(ph::AudioClip::toPcm16(c.in), c.out) << "sample " << c.in;
    // Every step of a 16-bit device's sound comes back as itself.
    for (int s = -32768; s <= 32767; ++s)
        ASSERT_EQ(ph::AudioClip::toPcm16(float(s) * ph::AudioClip::kPcmStep), s) << "step " << s;
}

TEST(AudioClipTest, ARecordingClipHolds16BitSilenceAndAMadeClipFloats) {
    // A clip keeps its sound in one of two stores, pcm() or data(), and the other stays empty;
    // sample() reads from whichever is in use.
    const ph::AudioClip silence("microphone", 1000, 1, 44100);
    EXPECT_TRUE(silence.isPcm16());
    EXPECT_EQ(silence.pcm().size(), 1000u);
    EXPECT_TRUE(silence.data().empty());
    EXPECT_EQ(silence.sample(999), 0.0f);

    // Four values over two channels make two samples per channel: samples() counts per channel,
    // while sample() indexes the interleaved values.
    const auto made = ph::AudioClip::fromSamples("made", {0.25f, -0.5f, 0.125f, 1.0f}, 2, 22050);
    EXPECT_FALSE(made->isPcm16());
    EXPECT_TRUE(made->pcm().empty());
    EXPECT_EQ(made->samples(), 2);
    EXPECT_EQ(made->sample(1), -0.5f);
    EXPECT_EQ(made->sample(3), 1.0f);
}

}  // namespace
