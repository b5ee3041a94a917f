// The SDL capture device as the microphone: SDL's dummy driver hears a silent room in real
// time; a driver that is not there stands for a machine without a microphone.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/audio/Microphone.h"
#include "platform/audio/MicrophoneInput.h"
#include "platform/audio/SdlMicBackend.h"
#include "support/AudioSupport.h"
#include "support/TestGame.h"

namespace {

class SdlMicBackendTest : public ::testing::Test {
protected:
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    static void useDriver(const char* name) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
        test::audio().microphone().setBackend(std::make_unique<ph::SdlMicBackend>());
    }
};

TEST_F(SdlMicBackendTest, ACaptureDeviceFillsTheRecordingAsItHears) {
    test::TestGame g;
    useDriver("dummy");
    ph::AudioClipPtr clip = ph::Microphone::start(false, 10, 44100);
    SDL_Delay(150);  // the device hears in real time
    g.step();
    EXPECT_GT(ph::Microphone::position(), 0);
    EXPECT_EQ(g.events("mic")[0]["backend"], "device");
    EXPECT_EQ(g.events("mic")[0]["hearing"], true);
    ph::Microphone::end();
}

TEST_F(SdlMicBackendTest, WithoutACaptureDeviceOneLineSaysWhyAndNothingArrives) {
    test::TestGame g;
    useDriver("no-such-driver");
    ph::Microphone::start(true, 100, 44100);
    g.step(5);
    ph::Microphone::start(true, 100, 44100);
    g.step(5);
    EXPECT_EQ(ph::Microphone::position(), 0);
    EXPECT_TRUE(ph::Microphone::isRecording());
    const auto lines = g.events("debug");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0]["text"].get<std::string>().find("no-such-driver"), std::string::npos) << lines[0].dump();
}

}  // namespace
