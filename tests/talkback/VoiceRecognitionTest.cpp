// The talk-back recorder: the end of speech counted in frames with single-precision sums, the
// playback and its MuteIt, the hand-back to the detector, the bounded wait for the microphone,
// the flag across a scene change, and the diagnostic panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/MicBackend.h"

#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "support/RecordingCanvas.h"
#include "talkback/TalkBackScene.h"

namespace {

using namespace test::talkback;
using game::SoundAvailabilityDetection;
using game::VoiceRecognition;

// What the microphone hears from the frame after Record: runs of (value, frames).
struct StopCase {
    const char* what;
    std::vector<std::pair<float, int>> heard;
    int routineFrames;           // from the first measurement to PlaySound
    float clipTime;              // the routine's estimate, before the 0.3 s tail
    std::vector<int> nullCounts; // the "consecutiveNullVoice = " lines in order
};

std::vector<int> counts(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (auto [from, to] : runs)
        for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

// The first measurement comes in the frame the microphone first delivers, before the recorder's
// source has played anything, so it is silent; the measurement of the next frame hears what the
// microphone delivered in that first frame. Loud here is 0.5, far above the 0.08 of voice.
const StopCase kStopCases[] = {
    {"one voiced measurement, then silence", {{0.5f, 3}, {0.0f, 100}}, 1 + 7 + 46, 0.84999973f,
     counts({{1, 1}, {1, 10}})},
    {"never any voice", {{0.0f, 100}}, 46, 0.72999984f, counts({{1, 10}})},
    // Five silent measurements take frames 1 to 21; the sixth, in frame 22, hears voice.
    {"voice after five silent measurements", {{0.0f, 18}, {0.5f, 5}, {0.0f, 100}}, 1 + 4 * 5 + 7 + 46,
     1.16999948f, counts({{1, 5}, {1, 10}})},
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

class VoiceRecognitionStopTest : public TalkBackTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(VoiceRecognitionStopTest, TheRecordingEndsAfterTenSilentMeasurementsCountedInFrames) {
    const StopCase& c = GetParam();
    load();
    std::vector<float> heard;
    for (auto [value, frames] : c.heard) {
        const auto run = level(value, frames);
        heard.insert(heard.end(), run.begin(), run.end());
    }
    hear(heard);
    const uint64_t recordFrame = ph::Time::frameCount();
    recorder->Record();
    g.step(c.routineFrames + 1 + 90);

    const auto ended = talkback("speech ended");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]["clipTime"].get<float>(), c.clipTime);
    EXPECT_EQ(ended[0]["frames"].get<int>(), c.routineFrames);
    // The first measurement is in the frame after Record, PlaySound routineFrames later.
    const auto played = talkback("play");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(frameOf(played[0]), recordFrame + 1 + uint64_t(c.routineFrames));
    const float length = c.clipTime + 0.3f;
    EXPECT_EQ(played[0]["length"].get<float>(), length);
    const auto lines = debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Clip Length = " + ph::floatToText(length)), lines.end());

    std::vector<int> nullCounts;
    const std::string prefix = "consecutiveNullVoice = ";
    for (auto& l : lines)
        if (l.rfind(prefix, 0) == 0) nullCounts.push_back(std::stoi(l.substr(prefix.size())));
    EXPECT_EQ(nullCounts, c.nullCounts);

    // MuteIt runs once, `length` seconds of game time after PlaySound (to the frame).
    const auto muted = talkback("mute");
    ASSERT_EQ(muted.size(), 1u);
    const double after = timeOf(muted[0]) - timeOf(played[0]);
    EXPECT_GE(after, double(length) - 1e-6);
    EXPECT_LT(after, double(length) + g.frameTime());
}

INSTANTIATE_TEST_SUITE_P(Cases, VoiceRecognitionStopTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

using VoiceRecognitionTest = TalkBackTest;

// A microphone as real devices deliver: a steady square tone in bursts of 441 frames (10 ms), paced by the
// run's clock, then silence.
class BurstMicrophone final : public ph::MicBackend {
public:
    BurstMicrophone(double origin, double toneSeconds) : origin_(origin), toneFrames_(int64_t(toneSeconds * 44100)) {}
    [[nodiscard]] const char* kind() const noexcept override { return "injected"; }
    bool open(std::string&) override { return true; }
    [[nodiscard]] int rate() const noexcept override { return 44100; }
    [[nodiscard]] int channels() const noexcept override { return 1; }
    void read(double now, std::vector<float>* out) override {
        const int64_t due = int64_t((now - origin_) * 44100.0) / kBurst * kBurst;
        for (; delivered_ < due; ++delivered_)
            if (out) out->push_back(delivered_ < toneFrames_ ? ((delivered_ / 50) % 2 ? 0.5f : -0.5f) : 0.0f);
    }
    static constexpr int64_t kBurst = 441;

private:
    double origin_;
    int64_t toneFrames_;
    int64_t delivered_ = 0;
};

// A real device has the mixer run ahead of the microphone, in uneven blocks (here 2048 frames
// ahead, then 1170 and 300 by turns). The recorder's source follows the recording a period
// behind and waits at the start of a block it cannot fill, so every measurement during the tone
// hears it: the only silent one is the first, taken before the source has played anything.
TEST_F(VoiceRecognitionTest, ASteadyToneInBurstsWhileTheMixerRunsAheadIsNeverMeasuredAsSilence) {
    load();
    ph::AudioService& audio = *ph::service<ph::AudioService>();
    audio.microphone().setBackend(std::make_unique<BurstMicrophone>(ph::Time::unscaledTime(), 3.0));
    // The device takes 512 frames at a time, on a clock of its own, and the queue is kept 2048
    // frames ahead of what it took.
    const double deviceStart = ph::Time::unscaledTime() - 0.005;
    audio.paceMixer([&audio, deviceStart] {
        const int64_t taken = int64_t((ph::Time::unscaledTime() - deviceStart) * 44100.0) / 512 * 512;
        return taken + 2048 - audio.mixer().clock();
    });
    audio.mixer().setFollowMargin(512);
    const size_t before = debugLines().size();
    g.step(10);
    ASSERT_EQ(talkback("record").size(), 1u) << "the detector hears the tone";
    // Frame by frame through the tone: the source's newest samples (what each measurement reads)
    // are the tone, and the source stays a period behind the microphone.
    int silentFrames = 0, closeFrames = 0;
    for (int k = 0; k < 150; ++k) {
        g.step();
        float level = 0.0f;
        for (float x : recorderSource->getOutputData(VoiceRecognition::kTailSamples, 0)) level += std::fabs(x);
        if (level / VoiceRecognition::kTailSamples <= 0.08f) ++silentFrames;
        if (recorderSource->timeSamples() > ph::Microphone::position() - 512) ++closeFrames;
    }
    EXPECT_EQ(silentFrames, 0);
    EXPECT_EQ(closeFrames, 0);
    std::vector<std::string> silent;
    const auto lines = debugLines();
    for (size_t i = before; i < lines.size(); ++i)
        if (lines[i].rfind("consecutiveNullVoice", 0) == 0) silent.push_back(lines[i]);
    ASSERT_EQ(silent.size(), 1u);
    EXPECT_EQ(silent[0], "consecutiveNullVoice = 1");
    EXPECT_TRUE(talkback("speech ended").empty());
    // After the tone the silence is heard and the pet plays the tone back.
    g.advance(2.0f);
    EXPECT_EQ(talkback("speech ended").size(), 1u);
    audio.paceMixer({});
}

TEST_F(VoiceRecognitionTest, ATalkBackRecordsMutedPlaysBackAloudAndHandsListeningBack) {
    load();
    EXPECT_TRUE(recorderSource->mute());
    // Left tuned up (as the rooms once left it): the muted follow would outrun the microphone and
    // the words come back 1.4 times fast.
    recorderSource->setPitch(1.4f);
    hear(level(0.5f, 20));
    recorder->Record();
    // The flag is up at once, before the microphone has delivered anything.
    EXPECT_TRUE(SoundAvailabilityDetection::isPlaying);
    ASSERT_EQ(micStarts().size(), 2u);
    EXPECT_EQ(micStarts()[1]["loop"], false);
    EXPECT_EQ(micStarts()[1]["length"], 10);
    EXPECT_EQ(micStarts()[1]["frequency"], 44100);
    EXPECT_FALSE(recorderSource->isPlaying());

    g.step();  // the microphone delivers: the source follows it, silently
    EXPECT_TRUE(recorderSource->isPlaying());
    EXPECT_TRUE(recorderSource->mute());
    EXPECT_FLOAT_EQ(recorderSource->pitch(), 1.0f);
    g.step(3);
    EXPECT_FLOAT_EQ(recorder->lastVolume, 0.5f);
    EXPECT_TRUE(ph::Microphone::isRecording());

    while (talkback("play").empty()) g.step();
    // Playing back: the recording is over and the source plays it from the start, aloud.
    EXPECT_FALSE(ph::Microphone::isRecording());
    EXPECT_TRUE(recorderSource->isPlaying());
    EXPECT_FALSE(recorderSource->mute());
    EXPECT_FLOAT_EQ(recorderSource->pitch(), 1.0f);
    EXPECT_LT(recorderSource->time(), 0.02f);
    EXPECT_TRUE(SoundAvailabilityDetection::isPlaying);

    while (talkback("mute").empty()) g.step();
    EXPECT_FALSE(recorderSource->isPlaying());
    EXPECT_TRUE(recorderSource->mute());
    EXPECT_FALSE(SoundAvailabilityDetection::isPlaying);
    // The detector listens again on a fresh looping recording.
    const auto lines = debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "record again"), lines.end());
    ASSERT_EQ(micStarts().size(), 3u);
    EXPECT_EQ(micStarts()[2]["loop"], true);
    EXPECT_EQ(micStarts()[2]["length"], 100);
    g.step(2);
    EXPECT_TRUE(listeningSource->isPlaying());
    EXPECT_EQ(listeningSource->clip()->name(), "microphone");
    EXPECT_TRUE(listeningSource->clip()->recording());
}

TEST_F(VoiceRecognitionTest, ASecondPlaySoundReplacesThePendingMuteIt) {
    load();
    recorder->Record();
    while (talkback("play").empty()) g.step();
    g.step(10);
    const double second = ph::Time::time();
    recorderSource->setPitch(1.4f);
    recorder->PlaySound(0.5f);
    EXPECT_FLOAT_EQ(recorderSource->pitch(), 1.0f) << "every playback runs at the speed it was spoken";
    g.step(120);
    const auto muted = talkback("mute");
    ASSERT_EQ(muted.size(), 1u);
    EXPECT_GE(timeOf(muted[0]) - second, 0.5 - 1e-6);
    EXPECT_LT(timeOf(muted[0]) - second, 0.5 + g.frameTime());
}

TEST_F(VoiceRecognitionTest, SpeechLongerThanTheClipFillsItAndAllOfItIsPlayedBack) {
    load();
    hear(level(0.5f, 12 * 60));  // twelve seconds of talking
    recorder->Record();
    g.advance(10.1f);
    // The ten seconds are full: the microphone has stopped writing, the talk-back goes on.
    EXPECT_FALSE(ph::Microphone::isRecording());
    ASSERT_NE(recorderSource->clip(), nullptr);
    EXPECT_EQ(recorderSource->clip()->samples(), 10 * 44100);
    EXPECT_TRUE(talkback("play").empty());
    // The muted source plays the ten seconds out and stops; the routine counts the silence after.
    int frames = 0;
    while (recorderSource->isPlaying() && frames++ < 60) g.step();
    ASSERT_FALSE(recorderSource->isPlaying());
    EXPECT_TRUE(talkback("play").empty());
    const uint64_t stoppedFrame = ph::Time::frameCount();
    g.step(60);
    const auto played = talkback("play");
    ASSERT_EQ(played.size(), 1u);
    // Ten silent measurements take 46 frames; the tail of the last samples falls silent a frame
    // or two before the source stops.
    EXPECT_GE(frameOf(played[0]), stoppedFrame + 42);
    EXPECT_LE(frameOf(played[0]), stoppedFrame + 46);
    // The whole clip is played, every tenth of a second of it speech.
    const float length = played[0]["length"].get<float>();
    EXPECT_GT(length, 10.0f);
    const auto& levels = played[0]["levels"];
    ASSERT_EQ(levels.size(), 100u);
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i].get<double>(), 0.5, 1e-4) << "slice " << i;
    EXPECT_TRUE(recorderSource->isPlaying());
    EXPECT_FALSE(recorderSource->mute());
    const double playedAt = timeOf(played[0]);
    g.advance(float(playedAt + 9.9 - ph::Time::time()));
    EXPECT_TRUE(recorderSource->isPlaying()) << "still playing the last of the ten seconds";
    EXPECT_GT(recorderSource->time(), 9.8f);
    EXPECT_TRUE(talkback("mute").empty());
    g.advance(float(playedAt + length + 0.1 - ph::Time::time()));
    EXPECT_EQ(talkback("mute").size(), 1u);
    EXPECT_FALSE(SoundAvailabilityDetection::isPlaying);
}

TEST_F(VoiceRecognitionTest, WithoutAMicrophoneRecordGivesUpAfterTwoSecondsAndClearsTheFlag) {
    load();
    ph::service<ph::AudioService>()->microphone().setBackend(nullptr);
    recorder->Record();
    EXPECT_TRUE(SoundAvailabilityDetection::isPlaying);
    const size_t linesBefore = debugLines().size();
    g.advance(1.9f);
    EXPECT_TRUE(SoundAvailabilityDetection::isPlaying);
    EXPECT_FALSE(recorderSource->isPlaying());
    g.advance(0.2f);
    EXPECT_FALSE(SoundAvailabilityDetection::isPlaying);
    EXPECT_FALSE(recorderSource->isPlaying());
    EXPECT_TRUE(talkback("play").empty());
    // One line for the recorder's wait; listening goes back to the detector, which tries again
    // and, two seconds later, gives up with one line of its own and stays idle.
    auto gaveUp = [&] {
        const auto lines = debugLines();
        return std::count_if(lines.begin() + long(linesBefore), lines.end(),
                             [](const std::string& l) { return l.find("gave no sound") != std::string::npos; });
    };
    EXPECT_EQ(gaveUp(), 1);
    EXPECT_EQ(micStarts().back()["loop"], true);
    g.advance(2.1f);
    EXPECT_EQ(gaveUp(), 2);
    EXPECT_FALSE(listeningSource->isPlaying());
    g.advance(3.0f);
    EXPECT_EQ(gaveUp(), 2);
    EXPECT_EQ(g.errorCount(), 0u);
}

TEST_F(VoiceRecognitionTest, ASceneChangeDuringATalkBackClearsTheFlag) {
    // Recording, then playing back (with the recorder authored disabled, as in the rooms).
    for (const int framesIn : {5, 60}) {
        SCOPED_TRACE(framesIn);
        load(true, "Room" + std::to_string(framesIn), framesIn < 47);
        EXPECT_EQ(recorder->enabled(), framesIn < 47);
        recorder->Record();
        g.step(framesIn);
        ASSERT_TRUE(SoundAvailabilityDetection::isPlaying);
        ASSERT_EQ(talkback("play").empty(), framesIn < 47);
        const size_t mutes = talkback("mute").size();
        // The next room: its detector listens and hears the child.
        ASSERT_TRUE(g.loadScene(scene(), "Next" + std::to_string(framesIn)));
        EXPECT_FALSE(SoundAvailabilityDetection::isPlaying);
        EXPECT_FALSE(ph::Microphone::isRecording());
        const size_t records = talkback("record").size();
        g.step(2);
        hear(tone(300.0, 0.3f, 0.2));
        g.step(5);
        EXPECT_EQ(talkback("record").size(), records + 1);
        g.step(20);  // the voice is over before the next round
        EXPECT_EQ(talkback("mute").size(), mutes);  // the old MuteIt went with its scene
    }
}

TEST_F(VoiceRecognitionTest, TheDiagnosticPanelRecordsPlaysAndShowsTheLevels) {
    load();
    test::RecordingCanvas canvas;
    hear(level(0.25f, 600));
    g.step();
    // Idle, the recorder's source plays nothing.
    EXPECT_NE(canvas.text("Vol = 0"), nullptr);
    EXPECT_NE(canvas.text("Last Samples Vol = 0"), nullptr);

    // "Record": a 3 s recording into myClip, ended by StopIt 3 s later; no talk-back flag.
    g.tap(glm::vec2{40.0f, 960.0f - 95.0f});
    ASSERT_NE(recorder->myClip, nullptr);
    EXPECT_EQ(micStarts().back()["loop"], false);
    EXPECT_EQ(micStarts().back()["length"], 3);
    EXPECT_FALSE(SoundAvailabilityDetection::isPlaying);
    g.advance(2.9f);
    EXPECT_TRUE(ph::Microphone::isRecording());
    g.advance(0.2f);
    EXPECT_FALSE(ph::Microphone::isRecording());
    const auto lines = debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "stop"), lines.end());

    // "Play": myClip aloud to its end, with no MuteIt; the labels read it fresh in every pass.
    g.tap(glm::vec2{140.0f, 960.0f - 95.0f});
    EXPECT_EQ(recorderSource->clip(), recorder->myClip);
    EXPECT_TRUE(recorderSource->isPlaying());
    EXPECT_FALSE(recorderSource->mute());
    EXPECT_FALSE(recorder->isInvoking("MuteIt"));
    canvas.clear();
    g.step(2);
    const ph::TextDraw* vol = canvas.text("Vol = 0.25");
    ASSERT_NE(vol, nullptr);
    EXPECT_FLOAT_EQ(vol->rect.x, 100.0f);
    EXPECT_FLOAT_EQ(vol->rect.y, 960.0f - 300.0f);
    EXPECT_NE(canvas.text("Last Samples Vol = 0.25"), nullptr);
    EXPECT_FLOAT_EQ(recorder->volume, 0.25f);
    EXPECT_FLOAT_EQ(recorder->lastVolume, 0.25f);
    g.advance(3.1f);
    EXPECT_FALSE(recorderSource->isPlaying());
    EXPECT_TRUE(talkback("mute").empty());
    EXPECT_FALSE(SoundAvailabilityDetection::isPlaying);
}

}  // namespace
