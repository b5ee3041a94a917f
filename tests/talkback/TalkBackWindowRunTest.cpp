// Talk-back in a window with a real output device (SDL's dummy driver under Xvfb, which takes the
// mix ahead of real time as a sound card does) and a WAV of a steady square tone as the room: the
// recorder measures the tone all through, so the only silent measurement before the tone ends is
// the first one, taken before its source has played anything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "support/GameRun.h"

namespace {

constexpr double kToneStart = 0.5;
constexpr double kToneEnd = 4.5;

TEST(TalkBackWindowRunTest, ASteadyToneIsNeverMeasuredAsSilenceWhileTheDeviceRunsAhead) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    test::GameRun run("talkback-window");
    const std::string wav = run.file("square.wav");
    ASSERT_EQ(std::system(("sox -D -n -r 44100 -c 1 -b 16 " + wav + " synth 4 square 440 vol 0.5 pad 0.5 2").c_str()), 0);
    const std::string script = run.writeFile("end.txt", "5.20 move 5 5\n");
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int code = run.run("--scene MainRoom --mic " + wav + " --script " + script + " --until-script-ends --log " +
                             run.file("log.jsonl"));
    if (driver) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(code, 0) << run.lines("out.txt").size();
    int records = 0;
    double recordTime = 0.0;
    std::vector<std::string> silentDuringTone;
    bool firstMeasurement = true;
    for (const std::string& line : run.lines("log.jsonl")) {
        const ph::Value e = ph::Value::parse(line);
        if (e["event"] == "talkback" && e["action"] == "record" && records++ == 0) recordTime = e["time"].get<double>();
        if (e["event"] != "debug" || e["text"].get<std::string>().rfind("consecutiveNullVoice", 0) != 0) continue;
        // The first measurement comes before the recorder's source has played anything.
        if (firstMeasurement) {
            firstMeasurement = false;
            EXPECT_EQ(e["text"], "consecutiveNullVoice = 1");
            continue;
        }
        if (e["time"].get<double>() < kToneEnd) silentDuringTone.push_back(line);
    }
    ASSERT_GE(records, 1) << "the detector heard the tone";
    EXPECT_GT(recordTime, kToneStart);
    EXPECT_LT(recordTime, kToneStart + 1.0);
    EXPECT_TRUE(silentDuringTone.empty()) << silentDuringTone.size() << " silent measurements mid-tone, the first: "
                                          << silentDuringTone.front();
}

}  // namespace
