// Talk-back in the real program: pethouse run headless on speech made with espeak-ng (a WAV file
// as the microphone), read back from its event log. The recordings are made here, in a temporary
// folder, and removed afterwards.
//
// The room is a small scene of this test's own, laid out as the rooms carry talk-back: the
// detector on the main camera beside a second source, naming its own, and the recorder on "Cube"
// (authored disabled, so its diagnostic panel is hidden). The rest of the content is the game's.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/Value.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;  // what the microphone delivers in one frame at 60 fps
// A sample louder than this counts as speech (or whistle).
constexpr float kSoundLevel = 0.02f;

const char* kRoom = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera"},
                  {"type": "AudioSource", "fields": {"name": "music", "clip": "snoring", "loop": true}},
                  {"type": "AudioSource", "fields": {"name": "listening"}},
                  {"type": "SoundAvailabilityDetection",
                   "fields": {"audioSource": {"object": "Main Camera", "name": "listening"}}}]},
  {"name": "Cube", "position": [0, -20, 0],
   "components": [{"type": "AudioSource"}, {"type": "VoiceRecognition", "enabled": false}]}
]})";

int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TalkBackRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pethouse-talkback-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        // The game's content with a build list of this room alone.
        const fs::path assets = dir / "assets";
        fs::create_directories(assets / "scenes");
        for (const auto& entry : fs::directory_iterator(fs::path(PH_SOURCE_DIR) / "assets")) {
            const fs::path name = entry.path().filename();
            if (name != "scenes" && name != "build.json") fs::create_symlink(entry.path(), assets / name);
        }
        std::ofstream(assets / "build.json") << R"({"scenes": ["TalkBackRoom"], "boot": ["remoteAds", "Rmanager"]})";
        std::ofstream(assets / "scenes" / "TalkBackRoom.json") << kRoom;
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Makes a 44.1 kHz mono WAV with sox from `input` through `effects` (no dither, so that every
    /// run hears the same samples).
    std::string wav(const std::string& name, const std::string& input, const std::string& effects) {
        const std::string path = (dir / name).string();
        EXPECT_EQ(shell("sox -D " + input + " -r 44100 -c 1 -b 16 " + path + " " + effects), 0) << name;
        return path;
    }
    /// The WAV's samples as floats.
    std::vector<float> samples(const std::string& path) {
        std::vector<float> out;
        FILE* p = popen(("sox " + path + " -t f32 -").c_str(), "r");
        if (!p) return out;
        float buf[4096];
        while (size_t n = fread(buf, sizeof(float), 4096, p)) out.insert(out.end(), buf, buf + n);
        pclose(p);
        return out;
    }
    /// Runs the game on a microphone file; its event log.
    std::vector<ph::Value> run(const std::string& micFile, int frames) {
        const fs::path log = dir / (fs::path(micFile).stem().string() + ".log");
        const std::string command = std::string(PH_TEST_BINARY_DIR) + "/pethouse --headless --assets " +
                                    (dir / "assets").string() + " --scene TalkBackRoom --mic " + micFile + " --log " +
                                    log.string() + " --frames " + std::to_string(frames) + " --data-dir " +
                                    (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
        EXPECT_EQ(shell(command), 0) << command;
        std::vector<ph::Value> out;
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line)) out.push_back(ph::Value::parse(line));
        return out;
    }
    static std::vector<ph::Value> talkback(const std::vector<ph::Value>& log, const std::string& action) {
        std::vector<ph::Value> out;
        for (auto& e : log)
            if (e["event"] == "talkback" && e["action"] == action) out.push_back(e);
        return out;
    }
    static bool listened(const std::vector<ph::Value>& log) {
        return std::any_of(log.begin(), log.end(), [](const ph::Value& e) { return e["event"] == "debug" && e["text"] == "playing"; });
    }

    fs::path dir;
};

TEST_F(TalkBackRunTest, ThePetRecordsTheChildsPhraseAndPlaysItBack) {
    ASSERT_EQ(shell("espeak-ng -v en-us+f4 -p 90 -s 140 -w " + (dir / "voice.wav").string() +
                    " 'Hello kitty! Do you want to play with me?'"),
              0);
    // One second of room before the phrase, two after.
    const std::string phrase = wav("phrase.wav", (dir / "voice.wav").string(), "norm -3 pad 1.0 2.0");
    const std::vector<float> heard = samples(phrase);
    ASSERT_GT(heard.size(), size_t(3 * kRate));
    auto loud = [](float x) { return std::fabs(x) > kSoundLevel; };
    const int64_t onset = std::find_if(heard.begin(), heard.end(), loud) - heard.begin();
    const int64_t end = heard.rend() - std::find_if(heard.rbegin(), heard.rend(), loud);
    // Sound the microphone delivers in frame k is mixed at the end of that frame, so the game
    // can hear it from frame k + 1 on.
    const int64_t onsetHeardFrame = onset / kFrameSamples + 2;
    const double speechEnd = double(end) / kRate;

    const auto log = run(phrase, 660);
    ASSERT_TRUE(listened(log));
    const auto records = talkback(log, "record");
    ASSERT_EQ(records.size(), 1u);
    const int64_t recordFrame = records[0]["frame"].get<int64_t>();
    EXPECT_GE(recordFrame, onsetHeardFrame);
    EXPECT_LE(recordFrame, onsetHeardFrame + 1);

    // The playback: "Cube" plays the recording aloud once the child has been quiet a while.
    const auto played = talkback(log, "play");
    ASSERT_EQ(played.size(), 1u);
    const auto playSound = std::find_if(log.begin(), log.end(), [&](const ph::Value& e) {
        return e["event"] == "sound" && e["source"] == "Cube" && e["frame"] == played[0]["frame"];
    });
    ASSERT_NE(playSound, log.end());
    EXPECT_GT((*playSound)["time"].get<double>(), speechEnd);
    const float length = played[0]["length"].get<float>();
    EXPECT_GT(double(recordFrame) / 60.0 + length, speechEnd);  // the playback reaches the last word

    // The clip holds the phrase: slice by slice, its level is the level of what the microphone
    // heard from the frame after Record on.
    const int64_t clipStart = recordFrame * kFrameSamples;
    const auto& levels = played[0]["levels"];
    ASSERT_GE(levels.size(), size_t((speechEnd - double(clipStart) / kRate) / 0.1));
    int speechSlices = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const int64_t from = clipStart + int64_t(i) * kRate / 10;
        double sum = 0.0;
        for (int64_t s = from; s < from + kRate / 10 && s < int64_t(heard.size()); ++s) sum += std::fabs(heard[size_t(s)]);
        const double expected = sum / (kRate / 10);
        EXPECT_NEAR(levels[i].get<double>(), expected, 2e-4) << "slice " << i;
        if (expected > 0.05) {
            ++speechSlices;
            EXPECT_GT(levels[i].get<double>(), 0.05) << "slice " << i;
        }
    }
    EXPECT_GT(speechSlices, 15);  // the phrase lasts about three seconds

    // The playback ends, and the detector listens again.
    const auto muted = talkback(log, "mute");
    ASSERT_EQ(muted.size(), 1u);
    EXPECT_NEAR(muted[0]["time"].get<double>() - played[0]["time"].get<double>(), length, 1.0 / 60.0 + 1e-6);
}

TEST_F(TalkBackRunTest, SilenceAndAWhistleAboveTheVoiceBandStartNothing) {
    const std::string silence = wav("silence.wav", "-n", "trim 0.0 5.0");
    // 9 kHz falls on spectrum bin 3344 of 8192, which the detector maps to 4500: above 3400.
    const std::string whistle = wav("whistle.wav", "-n", "synth 3.0 sine 9000 vol 0.5 pad 1.0 1.0");
    const std::vector<float> whistled = samples(whistle);
    ASSERT_GT(std::count_if(whistled.begin(), whistled.end(), [](float x) { return std::fabs(x) > 0.4f; }), kRate);
    for (const std::string& mic : {silence, whistle}) {
        SCOPED_TRACE(mic);
        const auto log = run(mic, 330);
        EXPECT_TRUE(listened(log));
        EXPECT_TRUE(talkback(log, "record").empty());
        EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const ph::Value& e) { return e["event"] == "sound" && e["source"] == "Cube"; }));
        EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const ph::Value& e) { return e["event"] == "error"; }));
    }
}

}  // namespace
