// Talk-back in the real program: pethouse run headless in the main room with a WAV file as the
// microphone, read back from its event log. The test makes three recordings with espeak-ng and
// sox in a temporary folder (a spoken phrase, silence, a whistle), runs the game on each of them
// side by side (one test, so that a test runner starting each test apart runs them once), and
// removes the folder afterwards.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "support/BuildTree.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;  // what the microphone delivers in one frame at 60 fps
// A sample louder than this (-40 dBFS) counts as sound.
constexpr float kSoundLevel = 0.01f;

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
int shell(const std::string& command) { return exitCode(std::system(command.c_str())); }

using Log = std::vector<ph::Value>;

class TalkBackRunTest : public ::testing::Test {
protected:
    struct Run {
        std::string wav;      // the microphone file
        std::string soxArgs;  // how sox makes it
        int frames;
    };

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pethouse-talkback-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        const std::string voice = (dir / "voice.wav").string();
        problem.clear();
        if (shell("espeak-ng -v en-us+f4 -p 90 -s 150 -w " + voice + " 'Hello kitty! Shall we play?'") != 0)
            problem = "espeak-ng could not speak";
        // 44.1 kHz mono, no dither (so every run hears the same samples).
        const std::map<std::string, Run> runs = {
            // Half a second of room before the phrase and one after; the log runs a few frames
            // into the playback.
            {"phrase", {"phrase.wav", voice + " -r 44100 -c 1 -b 16 %s norm -3 pad 0.5 1.0", 240}},
            {"silence", {"silence.wav", "-n -r 44100 -c 1 -b 16 %s trim 0.0 2.5", 150}},
            // 9 kHz falls on spectrum bin 3344 of 8192, which the detector maps to 4500: above 3400.
            {"whistle", {"whistle.wav", "-n -r 44100 -c 1 -b 16 %s synth 1.5 sine 9000 vol 0.5 pad 0.5 0.5", 150}},
        };
        for (auto& [name, run] : runs) {
            std::string args = run.soxArgs;
            args.replace(args.find("%s"), 2, (dir / run.wav).string());
            if (shell("sox -D " + args) != 0) problem = "sox could not make " + run.wav;
        }
        // The three games side by side.
        std::map<std::string, FILE*> running;
        for (auto& [name, run] : runs) {
            const std::string command = test::buildTreeDir() + "/pethouse --headless --scene MainRoom --mic " +
                                        (dir / run.wav).string() + " --log " + (dir / (name + ".log")).string() +
                                        " --frames " + std::to_string(run.frames) + " --data-dir " +
                                        (dir / ("data-" + name)).string() + " 2>&1";
            running[name] = popen(command.c_str(), "r");
        }
        for (auto& [name, p] : running) {
            if (!p) {
                problem = "pethouse could not start";
                continue;
            }
            char buf[4096];
            std::string out;
            while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
            if (const int code = exitCode(pclose(p)); code != 0)
                problem = "pethouse on " + name + " exited with " + std::to_string(code) + ": " + out;
            std::ifstream in(dir / (name + ".log"));
            std::string line;
            while (std::getline(in, line)) logs[name].push_back(ph::Value::parse(line));
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    /// The WAV's samples as floats.
    std::vector<float> samples(const std::string& wav) const {
        std::vector<float> out;
        FILE* p = popen(("sox " + (dir / wav).string() + " -t f32 -").c_str(), "r");
        if (!p) return out;
        float buf[4096];
        while (size_t n = fread(buf, sizeof(float), 4096, p)) out.insert(out.end(), buf, buf + n);
        pclose(p);
        return out;
    }
    static Log talkback(const Log& log, const std::string& action) {
        Log out;
        for (auto& e : log)
            if (e["event"] == "talkback" && e["action"] == action) out.push_back(e);
        return out;
    }
    static bool any(const Log& log, const std::function<bool(const ph::Value&)>& pred) {
        return std::any_of(log.begin(), log.end(), pred);
    }
    static bool listened(const Log& log) {
        return any(log, [](const ph::Value& e) { return e["event"] == "debug" && e["text"] == "playing"; });
    }
    static bool playedBack(const Log& log) {
        return any(log, [](const ph::Value& e) { return e["event"] == "sound" && e["source"] == "Cube"; });
    }
    static bool errors(const Log& log) {
        return any(log, [](const ph::Value& e) { return e["event"] == "error"; });
    }

    /// The phrase: recorded from its first sound, played back once it is over, and the played
    /// clip holds it.
    void checkPhrase() {
        const std::vector<float> heard = samples("phrase.wav");
        ASSERT_GT(heard.size(), size_t(2 * kRate));
        auto loud = [](float x) { return std::fabs(x) > kSoundLevel; };
        const int64_t onset = std::find_if(heard.begin(), heard.end(), loud) - heard.begin();
        const int64_t end = heard.rend() - std::find_if(heard.rbegin(), heard.rend(), loud);
        // Sound the microphone delivers in frame k is mixed at the end of that frame, so the game
        // can hear it from frame k + 1 on.
        const int64_t onsetHeardFrame = onset / kFrameSamples + 2;
        const double speechEnd = double(end) / kRate;

        const Log& log = logs["phrase"];
        ASSERT_TRUE(listened(log));
        EXPECT_FALSE(errors(log));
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
        EXPECT_EQ((*playSound)["pitch"].get<float>(), 1.0f) << "played back at the speed it was spoken";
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
        EXPECT_GT(speechSlices, 10);  // the phrase lasts about two seconds
    }

    fs::path dir;
    std::string problem;
    std::map<std::string, Log> logs;
};

TEST_F(TalkBackRunTest, ThePetRepeatsAPhraseAndIgnoresSilenceAndAWhistle) {
    ASSERT_TRUE(problem.empty()) << problem;
    {
        SCOPED_TRACE("phrase");
        checkPhrase();
    }
    const std::vector<float> whistle = samples("whistle.wav");
    ASSERT_GT(std::count_if(whistle.begin(), whistle.end(), [](float x) { return std::fabs(x) > 0.4f; }), kRate / 2);
    for (const char* quiet : {"silence", "whistle"}) {
        SCOPED_TRACE(quiet);
        const Log& log = logs[quiet];
        EXPECT_TRUE(listened(log));
        EXPECT_FALSE(errors(log));
        EXPECT_TRUE(talkback(log, "record").empty());
        EXPECT_FALSE(playedBack(log));
    }
}

}  // namespace
