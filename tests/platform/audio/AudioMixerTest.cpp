// The mixer's clock and sums: every run mixes the same samples at the run's pace.
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "support/AudioSupport.h"
#include "support/TestGame.h"

namespace {

TEST(AudioMixerTest, EachFrameMixesTheTimeItCoversAtAnyFrameRate) {
    for (float fps : {30.0f, 50.0f, 60.0f, 144.0f}) {
        test::TestGame::Options o;
        o.fps = fps;
        test::TestGame g(o);
        g.step();
        // The mix is stereo, so it has two values per output frame: at 30 fps, 1470 frames and
        // 2940 values. At 144 fps a frame covers 306.25 output frames, and the first mixes 306.
        EXPECT_EQ(test::audio().mixer().lastMix().size(), size_t(2 * std::lround(44100.0 / fps))) << fps;
        // The clock must carry the fractions over. At 144 fps, 288 frames of 306 each would make
        // 88,128, which is 72 short of two seconds.
        g.advance(2.0f - 1.0f / fps);
        EXPECT_EQ(test::audio().mixer().clock(), 2 * 44100) << "two seconds at " << fps << " frames a second";
    }
}

TEST(AudioMixerTest, SourcesAddUpAndTheSumIsClampedToFullScale) {
    test::TestGame g;
    // Constant clips make every value of a mix the same: 0.7 - 0.2 = 0.5 with A and B, then 1.2
    // with C, which is clamped to 1.
    test::addClip("loud", std::vector<float>(44100, 0.7f));
    test::addClip("soft", std::vector<float>(44100, -0.2f));
    g.loadScene({{"objects",
                  {{{"name", "A"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "loud"}}}}}}},
                   {{"name", "B"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "soft"}}}}}}},
                   {{"name", "C"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "loud"}}}}}}}}}});
    g.component<ph::AudioSource>("A")->play();
    g.component<ph::AudioSource>("B")->play();
    g.step();
    for (float x : test::audio().mixer().lastMix()) ASSERT_FLOAT_EQ(x, 0.5f);
    g.component<ph::AudioSource>("C")->play();
    g.step();
    for (float x : test::audio().mixer().lastMix()) ASSERT_EQ(x, 1.0f);
}

// What a scene of a few sources sounds like over a second, as one number.
size_t mixHash() {
    test::TestGame g;
    test::addClip("a", test::sine(440.0, 0.3));
    test::addClip("b", test::sine(660.0, 0.5));
    g.loadScene({{"objects",
                  {{{"name", "A"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "a"}, {"loop", true}, {"pitch", 1.3}}}}}}},
                   {{"name", "B"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "b"}, {"volume", 0.4}}}}}}}}}});
    g.component<ph::AudioSource>("A")->play();
    size_t h = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // B joins partway and its half-second clip runs out before the 60 frames do, so the hash
        // covers a start and an end as well as A's loop.
        if (frame == 10) g.component<ph::AudioSource>("B")->play();
        g.step();
        // Multiplying before the XOR makes the hash depend on the order of the samples, not just
        // on their values.
        for (float x : test::audio().mixer().lastMix()) h = h * 1000003u ^ std::hash<float>{}(x);
    }
    return h;
}

// Two runs are compared with each other, so no hash value has to be stored that another standard
// library might compute differently.
TEST(AudioMixerTest, HeadlessRunsMixTheSameSamplesEveryTime) { EXPECT_EQ(mixHash(), mixHash()); }

}  // namespace
