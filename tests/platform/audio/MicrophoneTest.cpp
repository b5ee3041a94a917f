// The microphone through the frame loop: a WAV file as the room, recordings frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/CleanSample.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/MicBackend.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/MicrophoneInput.h"
#include "support/AudioSupport.h"
#include "support/TestGame.h"

namespace {

constexpr int kMicFrame = 735;  // frames of sound in one 1/60 s frame at 44,100 Hz
constexpr int kRate = 44100;

// The room: 12 s in which every sample is different, so that positions can be checked, each a
// 16-bit step (as a 16-bit device delivers), so that the recording holds it exactly.
std::vector<float> room() {
    std::vector<float> s(12 * kRate);
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(int((i * 7919) % 20011) - 10005) * ph::AudioClip::kPcmStep;
    return s;
}

class MicrophoneTest : public ::testing::Test {
protected:
    MicrophoneTest() : wavPath_(writeRoom()), g(options(wavPath_)) {}
    ~MicrophoneTest() override { std::filesystem::remove(wavPath_); }

    static std::string writeRoom() {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("pethouse-room-" + std::to_string(::getpid()) + ".wav")).string();
        test::writeWav(path, room(), 1, kRate);
        return path;
    }
    static test::TestGame::Options options(const std::string& wav) {
        test::TestGame::Options o;
        o.extra.micFile = wav;
        return o;
    }
    // The clip's frames [from, from + n) are the room's frames from `roomAt` on.
    static void expectRoom(const ph::AudioClip& clip, int64_t from, int64_t n, int64_t roomAt) {
        static const std::vector<float> r = room();
        for (int64_t i = 0; i < n; ++i)
            ASSERT_EQ(clip.sample(size_t(from + i)), r[size_t(roomAt + i)]) << "clip frame " << from + i;
    }

    std::string wavPath_;
    const std::vector<float> room_ = room();
    test::TestGame g;
};

TEST_F(MicrophoneTest, AWavMicrophoneFillsItsClipFrameByFrame) {
    ph::AudioClipPtr clip = ph::Microphone::start(false, 10, kRate);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 10 * kRate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_TRUE(ph::Microphone::isRecording());
    EXPECT_EQ(ph::Microphone::position(), 0);
    for (int k = 1; k <= 5; ++k) {
        g.step();
        ASSERT_EQ(ph::Microphone::position(), k * kMicFrame);
    }
    expectRoom(*clip, 0, 5 * kMicFrame, 0);
    for (int i = 5 * kMicFrame; i < 10 * kRate; ++i) ASSERT_EQ(clip->sample(size_t(i)), 0.0f) << "not yet recorded";
}

TEST_F(MicrophoneTest, ARecordingHearsTheRoomFromItsOwnStartOn) {
    g.advance(1.0f);  // the room goes on while nobody records
    ph::AudioClipPtr clip = ph::Microphone::start(false, 10, kRate);
    g.step(2);
    EXPECT_EQ(ph::Microphone::position(), 2 * kMicFrame);
    expectRoom(*clip, 0, 2 * kMicFrame, kRate);
}

TEST_F(MicrophoneTest, ALoopingRecordingWrapsToItsStart) {
    ph::AudioClipPtr clip = ph::Microphone::start(true, 1, kRate);
    g.step(61);  // 44,835 frames: one full second and 735 more
    EXPECT_TRUE(ph::Microphone::isRecording());
    EXPECT_EQ(ph::Microphone::position(), kMicFrame);
    expectRoom(*clip, 0, kMicFrame, kRate);           // the new lap
    expectRoom(*clip, kMicFrame, kRate - kMicFrame, kMicFrame);  // the rest of the first lap
}

TEST_F(MicrophoneTest, ARecordingThatDoesNotLoopEndsWhenItsTenSecondsAreFull) {
    ph::AudioClipPtr clip = ph::Microphone::start(false, 10, kRate);
    g.step(599);
    EXPECT_TRUE(ph::Microphone::isRecording());
    EXPECT_EQ(ph::Microphone::position(), 599 * kMicFrame);
    g.step();
    EXPECT_FALSE(ph::Microphone::isRecording());
    EXPECT_EQ(ph::Microphone::position(), 0);
    expectRoom(*clip, 0, 10 * kRate, 0);
    g.step(30);
    expectRoom(*clip, 0, 10 * kRate, 0);
    const auto mic = g.events("mic");
    ASSERT_EQ(mic.size(), 2u);
    EXPECT_EQ(mic[0]["action"], "start");
    EXPECT_EQ(mic[0]["loop"], false);
    EXPECT_EQ(mic[0]["length"], 10);
    EXPECT_EQ(mic[0]["frequency"], kRate);
    EXPECT_EQ(mic[0]["backend"], "wav");
    EXPECT_EQ(mic[1]["action"], "end");
    EXPECT_EQ(mic[1]["reason"], "full");
    EXPECT_EQ(mic[1]["position"], 10 * kRate);
}

TEST_F(MicrophoneTest, EndingAndStartingAgainReplacesTheRecording) {
    ph::AudioClipPtr first = ph::Microphone::start(true, 100, kRate);
    g.step(10);
    ph::Microphone::end();
    EXPECT_FALSE(ph::Microphone::isRecording());
    EXPECT_FALSE(first->recording());
    EXPECT_EQ(ph::Microphone::position(), 0);
    g.step(5);
    EXPECT_EQ(first->sample(size_t(10 * kMicFrame)), 0.0f) << "an ended recording keeps what it had and gets nothing more";
    ph::AudioClipPtr second = ph::Microphone::start(false, 10, kRate);
    EXPECT_NE(second, first);
    g.step(3);
    EXPECT_EQ(ph::Microphone::position(), 3 * kMicFrame);
    expectRoom(*second, 0, 3 * kMicFrame, 15 * kMicFrame);
    expectRoom(*first, 0, 10 * kMicFrame, 0);
    // A start while one runs replaces it.
    ph::AudioClipPtr third = ph::Microphone::start(true, 5, kRate);
    EXPECT_FALSE(second->recording());
    EXPECT_TRUE(third->recording());
    const auto mic = g.events("mic");
    ASSERT_EQ(mic.size(), 5u);
    EXPECT_EQ(mic[1]["reason"], "end");
    EXPECT_EQ(mic[3]["reason"], "replaced");
    ph::Microphone::end();
    ph::Microphone::end();  // nothing runs: nothing happens
    EXPECT_EQ(g.events("mic").size(), 6u);
}

TEST_F(MicrophoneTest, ASourcePlayingTheRecordingNeverPassesTheWritePosition) {
    ph::AudioClipPtr clip = ph::Microphone::start(true, 10, kRate);
    g.step();
    g.loadScene(test::speakerScene({{"loop", true}, {"mute", true}}));
    auto* s = g.component<ph::AudioSource>("Speaker");
    s->setClip(clip);
    s->play();
    g.step();
    // At pitch 1 it plays what the microphone heard, right behind it.
    const std::vector<float> out = s->getOutputData(kMicFrame, 0);
    for (int i = 0; i < kMicFrame; ++i) ASSERT_EQ(out[size_t(i)], room_[size_t(i)]) << i;
    // At pitch 2 it would run ahead: it waits at the write position instead.
    s->setPitch(2.0f);
    for (int k = 0; k < 30; ++k) {
        g.step();
        ASSERT_LE(s->timeSamples(), ph::Microphone::position()) << "frame " << k;
        ASSERT_TRUE(s->isPlaying());
    }
    EXPECT_EQ(s->timeSamples(), ph::Microphone::position()) << "caught up and waiting";
    // Once the recording ends the source plays on through the clip.
    ph::Microphone::end();
    const int64_t at = s->timeSamples();
    g.step();
    EXPECT_EQ(s->timeSamples(), at + 2 * kMicFrame);
}

// A recording holds 16-bit samples; played at any pitch and volume it is heard exactly as the
// same sound held as floats.
TEST_F(MicrophoneTest, ARecordingPlaysAsTheSameSoundHeldAsFloats) {
    ph::AudioClipPtr recording = ph::Microphone::start(false, 1, kRate);
    g.step(60);
    ASSERT_FALSE(ph::Microphone::isRecording()) << "full";
    ASSERT_TRUE(recording->isPcm16());
    const std::vector<float> heard(room_.begin(), room_.begin() + kRate);
    ph::AudioClipPtr floats = ph::AudioClip::fromSamples("floats", heard, 1, kRate);
    g.loadScene(test::speakerScene({{"loop", true}}));
    auto* s = g.component<ph::AudioSource>("Speaker");
    struct Case {
        float pitch, volume;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{1.0f, 0.37f}, Case{0.75f, 0.8f}, Case{1.3f, 0.55f}, Case{2.9f, 1.0f}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", volume " + std::to_string(c.volume));
        std::vector<float> out[2];
        for (int k = 0; k < 2; ++k) {
            s->setClip(k == 0 ? recording : floats);
            s->setPitch(c.pitch);
            s->setVolume(c.volume);
            s->play();
            s->setTimeSamples(kRate - 2 * kMicFrame);  // plays across the end of what was heard, and loops
            g.step(5);
            out[k] = s->getOutputData(4 * kMicFrame, 0);
            s->stop();
        }
        ASSERT_EQ(out[0], out[1]);
        EXPECT_GT(*std::max_element(out[0].begin(), out[0].end()), 0.1f * c.volume) << "something was heard";
    }
}

// A microphone that cannot be opened, as without a device or without permission.
struct NoMicrophone final : ph::MicBackend {
    [[nodiscard]] const char* kind() const noexcept override { return "device"; }
    bool open(std::string& problem) override {
        problem = "no permission";
        return false;
    }
    [[nodiscard]] int rate() const noexcept override { return 48000; }
    [[nodiscard]] int channels() const noexcept override { return 2; }
    void read(double, std::vector<float>*) override {}
};

TEST_F(MicrophoneTest, WithoutADeviceTheRecordingStaysAtZeroAndTheGameGoesOn) {
    test::audio().microphone().setBackend(std::make_unique<NoMicrophone>());
    ph::AudioClipPtr clip = ph::Microphone::start(true, 100, kRate);
    ASSERT_TRUE(clip);
    g.loadScene(test::speakerScene({{"loop", true}}));
    auto* s = g.component<ph::AudioSource>("Speaker");
    s->setClip(clip);
    s->play();
    g.step(30);
    EXPECT_EQ(ph::Microphone::position(), 0);
    EXPECT_EQ(s->timeSamples(), 0);
    EXPECT_TRUE(s->isPlaying());
    for (float x : s->getOutputData(1024, 0)) ASSERT_EQ(x, 0.0f);
    ph::Microphone::start(false, 10, kRate);
    g.step(5);
    EXPECT_EQ(ph::Microphone::position(), 0);
    size_t lines = 0;
    for (auto& e : g.events("debug"))
        if (e["text"].get<std::string>().find("microphone: no permission") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u) << "one line, not one a recording";
    const auto mic = g.events("mic");
    ASSERT_EQ(mic.size(), 3u);
    EXPECT_EQ(mic[0]["hearing"], false);
    EXPECT_EQ(g.errorCount(), 0u);
}

TEST_F(MicrophoneTest, BadArgumentsStartNothing) {
    EXPECT_FALSE(ph::Microphone::start(false, 0, kRate));
    EXPECT_FALSE(ph::Microphone::start(false, 10, 10));
    EXPECT_FALSE(ph::Microphone::isRecording());
    EXPECT_TRUE(g.events("mic").empty());
}

TEST(MicrophoneInjectionTest, InjectedSoundAtAnyRateIsMixedDownAndResampled) {
    test::TestGame g;
    // Half a second of stereo at 16 kHz: 500 Hz on the left, silence on the right.
    std::vector<float> stereo(2 * 8000, 0.0f);
    for (size_t i = 0; i < 8000; ++i) stereo[2 * i] = 0.8f * std::sin(2.0f * 3.14159265f * 500.0f * float(i) / 16000.0f);
    ph::Microphone::inject(stereo, 2, 16000);
    ph::AudioClipPtr clip = ph::Microphone::start(false, 2, kRate);
    g.step(60);
    // One second went by: half of it carried the tone, then silence (a resampler delay aside).
    EXPECT_NEAR(double(ph::Microphone::position()), double(kRate), 64.0);
    int crossings = 0;
    float top = 0.0f;
    for (int i = 1000; i < 21000; ++i) {
        if ((clip->sample(size_t(i - 1)) < 0.0f) != (clip->sample(size_t(i)) < 0.0f)) ++crossings;
        top = std::max(top, std::abs(clip->sample(size_t(i))));
    }
    EXPECT_NEAR(crossings, 2 * 500 * 20000 / kRate, 2) << "still 500 Hz at 44.1 kHz";
    EXPECT_NEAR(top, 0.4f, 0.02f) << "left and right averaged";
    for (int i = 23000; i < 44000; ++i) ASSERT_NEAR(clip->sample(size_t(i)), 0.0f, 1e-3f) << "silence after the injected sound";
}

// A float WAV can hold anything a broken driver might deliver: NaN, infinities, samples far past
// full scale. They are recorded as 0 and as ±1, and what plays them back stays finite.
TEST(MicrophoneBadSamplesTest, NanAndInfinitiesBecomeSilenceAndLoudSamplesAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<float> bad = {0.25f, nan, inf, -inf, 2.5f, -3.0f, -0.5f, 1.0f};
    std::vector<float> heard;
    for (int i = 0; i < 400; ++i) heard.insert(heard.end(), bad.begin(), bad.end());
    for (int stereoRate : {0, 48000}) {
        SCOPED_TRACE(stereoRate ? "stereo at 48 kHz, resampled" : "mono at 44.1 kHz");
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("pethouse-bad-" + std::to_string(::getpid()) + ".wav")).string();
        std::vector<float> file = heard;
        if (stereoRate) {
            file.clear();
            for (float x : heard) file.insert(file.end(), {x, x});
        }
        test::writeWav(path, file, stereoRate ? 2 : 1, stereoRate ? stereoRate : kRate);
        test::TestGame::Options o;
        o.extra.micFile = path;
        test::TestGame g(o);
        ph::AudioClipPtr clip = ph::Microphone::start(false, 1, kRate);
        g.step(3);
        ASSERT_GT(ph::Microphone::position(), 1000);
        for (int64_t i = 0; i < ph::Microphone::position(); ++i) {
            const float x = clip->sample(size_t(i));
            ASSERT_TRUE(std::isfinite(x) && x >= -1.0f && x <= 1.0f) << "frame " << i << ": " << x;
            if (!stereoRate) {
                // Recorded in 16 bits: full scale +1 is the top step, 32767 / 32768.
                const float clean = ph::cleanSample(bad[size_t(i) % bad.size()]);
                ASSERT_EQ(x, clean == 1.0f ? 32767.0f / 32768.0f : clean) << "frame " << i;
            }
        }
        // Played aloud, while it is still being recorded and after.
        g.loadScene(test::speakerScene({{"loop", true}}));
        auto* s = g.component<ph::AudioSource>("Speaker");
        s->setClip(clip);
        s->play();
        for (int k = 0; k < 6; ++k) {
            g.step();
            for (float x : test::audio().mixer().lastMix()) ASSERT_TRUE(std::isfinite(x) && std::fabs(x) <= 1.0f);
        }
        std::filesystem::remove(path);
    }
}

TEST(MicrophoneSilenceTest, HeadlessRunsWithoutAFileHearASilentRoom) {
    test::TestGame g;
    ph::AudioClipPtr clip = ph::Microphone::start(false, 1, kRate);
    g.step(2);
    EXPECT_EQ(ph::Microphone::position(), 2 * kMicFrame);
    ASSERT_TRUE(clip->isPcm16());
    ASSERT_EQ(clip->pcm().size(), size_t(kRate));
    for (int16_t x : clip->pcm()) ASSERT_EQ(x, 0);
    EXPECT_EQ(g.events("mic")[0]["backend"], "silence");
}

}  // namespace
