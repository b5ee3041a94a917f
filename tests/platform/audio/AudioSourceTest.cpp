// Sources through the real frame loop: what they play, as their output samples tell, frame by frame.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "support/AudioSupport.h"
#include "support/TestGame.h"

namespace {

// 44,100 / 60 is a whole number, so frames at this rate are all the same length and the tests can
// work out exact sample positions.
constexpr int kFrame = 735;  // output frames in one 1/60 s frame at 44,100 Hz

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        tone = test::addClip("tone", test::sine(1000.0, 1.0));
        std::vector<float> ramp(1000);
        // Each ramp sample has its own value, so a read from the wrong position shows up. At 1000
        // samples the clip is longer than one frame (735) and shorter than two (1470), so a loop
        // wraps within the second.
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / 1000.0f;
        shortRamp = test::addClip("ramp", ramp);
    }
    // The reference belongs to the scene loaded here and is good only until another scene takes
    // its place.
    ph::AudioSource& speaker(const ph::Value& fields = {{"clip", "tone"}}) {
        g.loadScene(test::speakerScene(fields));
        return *g.component<ph::AudioSource>("Speaker");
    }
    // The latest n output samples of channel 0 equal clip samples first, first+step, ...
    void expectPlayed(const ph::AudioSource& s, const ph::AudioClip& clip, int n, int first, int step, float gain = 1.0f) {
        // The newest n samples are returned oldest first, with zeros where nothing played.
        const std::vector<float> out = s.getOutputData(n, 0);
        const std::vector<float> right = s.getOutputData(n, 1);
        for (int i = 0; i < n; ++i) {
            // Reads the clip's float data, so the clip must not be a 16-bit one, and first + (n -
            // 1) * step must lie inside it. Ten frames at step 2 reach index 14,698.
            const float want = clip.data()[size_t(first + i * step)] * gain;
            ASSERT_EQ(out[size_t(i)], want) << "sample " << i;
            ASSERT_EQ(right[size_t(i)], want) << "a mono clip plays the same on both channels, sample " << i;
        }
    }
    test::TestGame g;
    ph::AudioClipPtr tone, shortRamp;
};

TEST_F(AudioSourceTest, AToneAtPitchOnePlaysTheClipSampleForSample) {
    ph::AudioSource& s = speaker();
    s.play();
    g.step();
    expectPlayed(s, *tone, kFrame, 0, 1);
    g.step(9);
    expectPlayed(s, *tone, 10 * kFrame, 0, 1);
    EXPECT_EQ(s.timeSamples(), 10 * kFrame);
    // The one-second clip ends after exactly 60 frames.
    g.step(49);
    // 1 + 9 + 49 = 59 frames have used 43,365 of the 44,100 samples; the next 735 finish the clip
    // and put the position back to 0.
    EXPECT_TRUE(s.isPlaying());
    g.step();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.timeSamples(), 0);
}

TEST_F(AudioSourceTest, PitchTwoPlaysEverySecondSampleInHalfTheTime) {
    ph::AudioSource& s = speaker();
    s.setPitch(2.0f);
    s.play();
    g.step(10);
    expectPlayed(s, *tone, 10 * kFrame, 0, 2);
    // This makes 29 frames, or 42,630 clip samples at two per output sample; the thirtieth frame
    // reaches 44,100.
    g.step(19);
    EXPECT_TRUE(s.isPlaying());
    g.step();
    EXPECT_FALSE(s.isPlaying()) << "44,100 frames at pitch 2 take 22,050 output frames: 30 frames";
}

TEST_F(AudioSourceTest, VolumeScalesTheOutputSamplesAndTheListenerScalesOnlyTheMix) {
    ph::AudioSource& s = speaker({{"clip", "tone"}, {"volume", 0.5}});
    ph::AudioListener::setVolume(0.25f);
    s.play();
    g.step();
    expectPlayed(s, *tone, kFrame, 0, 1, 0.5f);
    const auto mix = test::audio().mixer().lastMix();
    ASSERT_EQ(mix.size(), size_t(2 * kFrame));
    // The mix interleaves two channels, so 2 * i picks the left one. The source's 0.5 shows in its
    // own output too, but the listener's 0.25 appears only here.
    for (int i = 0; i < kFrame; ++i) ASSERT_FLOAT_EQ(mix[size_t(2 * i)], tone->data()[size_t(i)] * 0.5f * 0.25f);
}

TEST_F(AudioSourceTest, AMutedSourceStillReportsWhatItPlays) {
    ph::AudioSource& s = speaker({{"clip", "tone"}, {"mute", true}});
    s.play();
    g.step(3);
    expectPlayed(s, *tone, 3 * kFrame, 0, 1);
    for (float x : test::audio().mixer().lastMix()) ASSERT_EQ(x, 0.0f) << "a muted source is not heard";
}

TEST_F(AudioSourceTest, ALoopingSourceWrapsToTheClipsStart) {
    ph::AudioSource& s = speaker({{"clip", "ramp"}, {"loop", true}});
    s.play();
    g.step(2);
    // Frames 735 .. 1469 of the output are clip frames 735 .. 999, then 0 .. 469.
    const std::vector<float> out = s.getOutputData(kFrame, 0);
    // The second frame starts at clip sample 735; at i = 265 the index reaches 1000 and wraps to
    // 0. After both frames the position is 1470 - 1000 = 470.
    for (int i = 0; i < kFrame; ++i) ASSERT_EQ(out[size_t(i)], shortRamp->data()[size_t((kFrame + i) % 1000)]) << i;
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.timeSamples(), 2 * kFrame - 1000);
}

TEST_F(AudioSourceTest, StopEndsPlayingAndNothingPlaysAfter) {
    ph::AudioSource& s = speaker();
    s.play();
    g.step();
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.timeSamples(), 0);
    g.step();
    // Two frames are asked for: the older half is the frame played before stop(), the newer half
    // the silent one after it. Stopping does not wipe what was already put out.
    const std::vector<float> out = s.getOutputData(2 * kFrame, 0);
    for (int i = 0; i < kFrame; ++i) ASSERT_EQ(out[size_t(i)], tone->data()[size_t(i)]) << "the frame it played";
    for (int i = kFrame; i < 2 * kFrame; ++i) ASSERT_EQ(out[size_t(i)], 0.0f) << "zeros where nothing played";
    // Play starts again from the clip's start.
    s.play();
    g.step();
    expectPlayed(s, *tone, kFrame, 0, 1);
}

TEST_F(AudioSourceTest, EveryPlayIsLoggedWithTheSourcesPathAndClip) {
    ph::AudioSource& s = speaker();
    s.play();
    // Playing again while the source is still playing counts as a play of its own and is logged as
    // one.
    s.play();
    const auto sounds = g.events("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["source"], "Speaker");
    EXPECT_EQ(sounds[0]["clip"], "tone");
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrOnAHiddenSourceChangesNothing) {
    ph::AudioSource& s = speaker(ph::Value::object());
    s.play();
    EXPECT_FALSE(s.isPlaying());
    s.setClip(tone);
    // The source now has a clip, so being hidden is the one reason left to refuse the play.
    s.gameObject().setActive(false);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(g.events("sound").empty());
    EXPECT_EQ(g.events("debug").size(), 2u) << "one line for each refused play";
    // Hiding a playing source stops it.
    s.gameObject().setActive(true);
    s.play();
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(test::audio().mixer().playingCount(), 0u);
}

TEST_F(AudioSourceTest, ANewClipStopsTheSourceAndSourcesGoWithTheirScene) {
    ph::AudioSource& s = speaker();
    s.play();
    // A change of clip ends the playback, so the new clip needs its own play().
    s.setClip(shortRamp);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    g.step();
    ASSERT_EQ(test::audio().mixer().playingCount(), 1u);
    // The empty scene takes the place of the speaker's, so `s` must not be used from here on; the
    // mixer's count is checked instead.
    g.loadScene(ph::Value{{"objects", ph::Value::array()}}, "Empty");
    EXPECT_EQ(test::audio().mixer().playingCount(), 0u);
    g.step();  // mixing after the source is gone must not touch it
}

TEST_F(AudioSourceTest, ContentClampsVolumeAndPitchAndPlaysOnAwakeWhenAsked) {
    // Volume 3 is cut to 1 and pitch 9 to 3. No play() is called, so the one "sound" event comes
    // from playOnAwake.
    ph::AudioSource& s = speaker({{"clip", "tone"}, {"volume", 3.0}, {"pitch", 9.0}, {"playOnAwake", true}});
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
    EXPECT_FLOAT_EQ(s.pitch(), 3.0f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(g.events("sound").size(), 1u);
}

}  // namespace
