// The voice detector: the start of listening, the level and dominant frequency, the four
// conditions of the trigger at their edges, and the bounded wait for the microphone.
#include <gtest/gtest.h>

#include <algorithm>

#include "activities/AnimationHandler.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "talkback/TalkBackScene.h"

namespace {

using namespace test::talkback;
using game::SoundAvailabilityDetection;

using SoundAvailabilityDetectionTest = TalkBackTest;

// The frequency of spectrum bin k: 8192 bins over 16384 samples at 44.1 kHz.
double binHz(int k) { return double(k) * 44100.0 / 16384.0; }

// A quiet 86 Hz sine (spectrum bin 32) in 16-bit steps (2^-15, as the microphone records) whose
// every 256 consecutive samples have absolute values adding up to exactly `units` steps: every
// partial sum stays below 1, so no addition rounds, in any order, and their mean (the level) is
// exactly units * 2^-23. The absolute values repeat every 256 samples and the sign flips every 256.
std::vector<float> exactLevel(int64_t units, double seconds) {
    std::vector<int64_t> period(256);
    int64_t total = 0;
    for (size_t n = 0; n < period.size(); ++n) {
        period[n] = std::llround(double(units) * std::numbers::pi / 512.0 * std::sin(std::numbers::pi * (double(n) + 0.5) / 256.0));
        total += period[n];
    }
    period[128] += units - total;
    std::vector<float> out(size_t(seconds * 44100.0));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (i / 256 % 2 ? -1.0f : 1.0f) * std::ldexp(float(period[i % 256]), -15);
    return out;
}

// A recording's levels are whole multiples of 2^-23: 0.003 lies between 25165 and 25166 of them,
// so the highest level a recording gives at or below the threshold is 25165 * 2^-23.
const int64_t kBelowThresholdUnits = int64_t(std::floor(std::ldexp(double(0.003f), 23)));
float levelOf(int64_t units) { return std::ldexp(float(units), -23); }

TEST_F(SoundAvailabilityDetectionTest, ListeningStartsOnALoopingMutedRecordingOnceTheMicrophoneDelivers) {
    ph::Screen::setSleepTimeout(30);
    ph::Value room = scene();
    // As in the bedroom: the camera also carries the music's source; the detector names its own.
    room["objects"][0]["components"] = {
        {{"type", "Camera"}},
        {{"type", "AudioSource"}, {"fields", {{"name", "music"}, {"clip", nullptr}}}},
        {{"type", "AudioSource"}, {"fields", {{"name", "listening"}}}},
        {{"type", "SoundAvailabilityDetection"},
         {"fields", {{"audioSource", {{"object", "Main Camera"}, {"name", "listening"}}}, {"averageVolumeBuffer", 0.5}}}}};
    ASSERT_TRUE(g.loadScene(room));
    auto* detector = g.component<SoundAvailabilityDetection>("Main Camera");
    const auto sources = g.find("Main Camera")->getComponents<ph::AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    ph::AudioSource* music = sources[0];
    ph::AudioSource* listening = sources[1];

    g.step();
    EXPECT_FLOAT_EQ(detector->averageVolumeBuffer, 0.003f);
    EXPECT_EQ(ph::Screen::sleepTimeout(), ph::Screen::kNeverSleep);
    ASSERT_EQ(micStarts().size(), 1u);
    EXPECT_EQ(micStarts()[0]["loop"], true);
    EXPECT_EQ(micStarts()[0]["length"], 100);
    EXPECT_EQ(micStarts()[0]["frequency"], 44100);
    ASSERT_NE(listening->clip(), nullptr);
    EXPECT_TRUE(listening->clip()->recording());
    EXPECT_TRUE(listening->loop());
    EXPECT_TRUE(listening->mute());
    EXPECT_FALSE(listening->isPlaying());  // nothing recorded yet
    g.step();
    EXPECT_TRUE(listening->isPlaying());
    EXPECT_TRUE(listening->mute());
    const auto lines = debugLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "playing"), 1);
    EXPECT_EQ(music->clip(), nullptr);
    EXPECT_FALSE(music->mute());
    EXPECT_FALSE(music->loop());
}

TEST_F(SoundAvailabilityDetectionTest, TheStrongestBinSkipsBinZeroAndKeepsTheLowerOfEqualBins) {
    struct Case {
        std::vector<float> spectrum;
        int bin;
    };
    const Case cases[] = {
        {{9.0f, 1.0f, 3.0f, 2.0f}, 2},        // bin 0 is never taken
        {{0.0f, 2.0f, 5.0f, 5.0f, 1.0f}, 2},  // a tie keeps the lower bin
        {{0.0f, 0.0f, 0.0f}, 0},              // nothing positive: bin 0
        {{1.0f, -1.0f, -0.5f}, 0},
        {{0.0f, 0.25f}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(SoundAvailabilityDetection::StrongestBin(c.spectrum), c.bin);
    // 11024 times the bin, divided by 8192 in whole numbers.
    const std::pair<int, float> frequencies[] = {{0, 0.0f},      {1, 1.0f},      {22, 29.0f},   {23, 30.0f},
                                                 {2527, 3400.0f}, {2528, 3401.0f}, {3344, 4500.0f}, {8191, 11022.0f}};
    for (auto [bin, hz] : frequencies) EXPECT_EQ(SoundAvailabilityDetection::BinFrequency(bin), hz) << bin;
}

// Sound that holds steady while the flag keeps the trigger back, then the flag drops: the trigger
// fires in that very frame or never.
struct HeldSound {
    const char* what;
    std::vector<float> samples;
    float volume;      // the level it reads, or 0 to skip the check
    float frequency;   // the dominant frequency it reads
    bool triggers;
    float threshold = 0.0f;  // the detector's threshold once it listens, or 0 for its own (0.003)
};

void PrintTo(const HeldSound& c, std::ostream* os) { *os << c.what; }

class SoundAvailabilityDetectionEdgeTest : public TalkBackTest, public ::testing::WithParamInterface<HeldSound> {};

TEST_P(SoundAvailabilityDetectionEdgeTest, TheTriggerFiresInTheFirstFrameAllFourConditionsHold) {
    const HeldSound& c = GetParam();
    load();
    if (c.threshold > 0.0f) detector->averageVolumeBuffer = c.threshold;
    SoundAvailabilityDetection::isPlaying = true;
    hear(c.samples);
    g.step(40);  // the whole 16384-sample spectrum window holds the sound
    if (c.volume > 0.0f) {
        EXPECT_EQ(detector->volume, c.volume);
    } else {
        EXPECT_GT(detector->volume, 0.1f);
    }
    EXPECT_EQ(detector->myFundamentalFrequency, c.frequency);
    EXPECT_TRUE(talkback("record").empty());  // the flag holds it back

    SoundAvailabilityDetection::isPlaying = false;
    g.step();
    const auto records = talkback("record");
    if (c.triggers) {
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(frameOf(records[0]), ph::Time::frameCount());
        EXPECT_TRUE(SoundAvailabilityDetection::isPlaying);
    } else {
        g.step(10);
        EXPECT_TRUE(talkback("record").empty());
        EXPECT_FALSE(SoundAvailabilityDetection::isPlaying);
    }
}

TEST(SoundAvailabilityDetectionLevelTest, TheThresholdLiesBetweenTwoLevelsARecordingGives) {
    EXPECT_LT(levelOf(kBelowThresholdUnits), 0.003f);
    EXPECT_GT(levelOf(kBelowThresholdUnits + 1), 0.003f);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SoundAvailabilityDetectionEdgeTest,
    ::testing::Values(
        // The first condition fails, so the spectrum is never read: the frequency stays 0.
        HeldSound{"the highest level below 0.003", exactLevel(kBelowThresholdUnits, 1.5),
                  levelOf(kBelowThresholdUnits), 0.0f, false},
        HeldSound{"the next level above it", exactLevel(kBelowThresholdUnits + 1, 1.5),
                  levelOf(kBelowThresholdUnits + 1), 43.0f, true},
        // A level equal to the threshold does not trigger (0.003 itself is no level a recording
        // gives: the threshold is set to one that is).
        HeldSound{"a level of exactly the threshold", exactLevel(kBelowThresholdUnits + 1, 1.5),
                  levelOf(kBelowThresholdUnits + 1), 0.0f, false, levelOf(kBelowThresholdUnits + 1)},
        HeldSound{"strongest bin 22", tone(binHz(22), 0.25f, 1.5), 0.0f, 29.0f, false},
        HeldSound{"strongest bin 23", tone(binHz(23), 0.25f, 1.5), 0.0f, 30.0f, true},
        HeldSound{"strongest bin 2527", tone(binHz(2527), 0.25f, 1.5), 0.0f, 3400.0f, true},
        HeldSound{"strongest bin 2528", tone(binHz(2528), 0.25f, 1.5), 0.0f, 3401.0f, false},
        HeldSound{"a 9 kHz whistle", tone(9000.0, 0.25f, 1.5), 0.0f, 4500.0f, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SoundAvailabilityDetectionTest, TheOnsetOfAVoiceStartsOneRecordingInTheFirstFrameItIsHeard) {
    load();
    std::vector<float> heard = level(0.0f, 10);
    const auto voice = tone(220.0, 0.3f, 1.0);
    heard.insert(heard.end(), voice.begin(), voice.end());
    hear(heard);
    uint64_t firstLoud = 0;
    for (int i = 0; i < 30 && !firstLoud; ++i) {
        g.step();
        if (detector->volume > 0.003f) {
            firstLoud = ph::Time::frameCount();
        } else {
            EXPECT_TRUE(talkback("record").empty());
        }
    }
    ASSERT_NE(firstLoud, 0u);
    ASSERT_EQ(talkback("record").size(), 1u);
    EXPECT_EQ(frameOf(talkback("record")[0]), firstLoud);
    // The next frames still hear the voice on the old listening recording: nothing more starts.
    g.step();
    EXPECT_GT(detector->volume, 0.003f);
    g.step(10);
    EXPECT_EQ(talkback("record").size(), 1u);
    EXPECT_EQ(micStarts().size(), 2u);
}

TEST_F(SoundAvailabilityDetectionTest, SilenceStartsNothing) {
    load();
    g.advance(3.0f);
    EXPECT_EQ(detector->volume, 0.0f);
    EXPECT_TRUE(talkback("record").empty());
    EXPECT_FALSE(SoundAvailabilityDetection::isPlaying);
}

TEST_F(SoundAvailabilityDetectionTest, WithoutAMicrophoneListeningGivesUpAfterTwoSecondsUntilItIsAskedAgain) {
    ph::service<ph::AudioService>()->microphone().setBackend(nullptr);
    load();
    g.advance(1.9f);
    EXPECT_FALSE(listeningSource->isPlaying());
    auto gaveUp = [&] {
        const auto lines = debugLines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.find("gave no sound") != std::string::npos; });
    };
    EXPECT_EQ(gaveUp(), 0);
    g.advance(0.2f);
    EXPECT_EQ(gaveUp(), 1);
    g.advance(5.0f);
    EXPECT_EQ(gaveUp(), 1);
    EXPECT_FALSE(listeningSource->isPlaying());
    EXPECT_EQ(g.errorCount(), 0u);

    // A microphone now: the next RecordAgain listens, and voice starts a talk-back.
    hear(tone(220.0, 0.3f, 2.0));
    detector->RecordAgain();
    g.step(3);
    EXPECT_TRUE(listeningSource->isPlaying());
    EXPECT_EQ(talkback("record").size(), 1u);
}

}  // namespace

namespace {

// The rooms as authored: the detector on the main camera hears through its own source (in the
// bedroom beside the music's), and the recorder sits on "Cube" with a source that nothing else
// plays or retunes.
TEST(SoundAvailabilityDetectionRoomsTest, EveryRoomListensThroughTheDetectorsOwnSource) {
    for (const char* room : {"MainRoom", "BathRoom", "BedRoom", "PlayGround", "Gym"}) {
        SCOPED_TRACE(room);
        SoundAvailabilityDetection::isPlaying = false;
        test::TestGame::Options options;
        options.realAssets = true;
        test::TestGame g(options);
        ASSERT_TRUE(g.loadScene(room));
        g.step(3);
        ph::GameObject* camera = g.find("Main Camera");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->tag(), "MainCamera");
        ASSERT_NE(camera->getComponent<SoundAvailabilityDetection>(), nullptr);
        ASSERT_NE(g.component<game::VoiceRecognition>("Cube"), nullptr);
        ph::AudioSource* recorderSource = g.component<ph::AudioSource>("Cube");
        ASSERT_NE(recorderSource, nullptr);
        EXPECT_FLOAT_EQ(recorderSource->pitch(), 1.0f);
        // The controller tunes a source of its own up, not the recorder's.
        game::AnimationHandler* controller = game::AnimationHandler::_instance.get();
        ASSERT_NE(controller, nullptr);
        ph::AudioSource* highVoice = controller->audioPlayingSource.get();
        ASSERT_NE(highVoice, nullptr);
        EXPECT_NE(highVoice, recorderSource);
        EXPECT_NE(highVoice, controller->soundSource());
        EXPECT_FLOAT_EQ(highVoice->pitch(), std::string(room) == "BedRoom" ? 1.0f : 1.4f);
        ph::AudioSource* listening = nullptr;
        for (ph::AudioSource* s : camera->getComponents<ph::AudioSource>()) {
            if (s->sourceName() == "listening") {
                listening = s;
            } else {  // the bedroom's music keeps its own clip
                ASSERT_NE(s->clip(), nullptr);
                EXPECT_NE(s->clip()->name(), "microphone");
            }
        }
        ASSERT_NE(listening, nullptr);
        EXPECT_TRUE(listening->isPlaying());
        ASSERT_NE(listening->clip(), nullptr);
        EXPECT_TRUE(listening->clip()->recording());
        EXPECT_TRUE(listening->mute());
        EXPECT_EQ(g.errorCount(), 0u);
    }
    SoundAvailabilityDetection::isPlaying = false;
}

}  // namespace
