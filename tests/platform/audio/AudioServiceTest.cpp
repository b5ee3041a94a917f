// The service with a real output device (SDL's dummy driver stands in for a sound card).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"

namespace {

TEST(AudioServiceTest, AWindowedRunKeepsTheDeviceQueueAFewFramesAhead) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    {
        ph::Engine engine;
        engine.addService(std::make_unique<ph::AudioService>(ph::AudioService::Options{.openDevice = true}));
        ph::EngineConfig config;
        config.settingsInMemory = true;
        config.logInMemory = true;
        config.echoDebug = false;
        std::string error;
        ASSERT_TRUE(engine.init(config, error)) << error;
        auto* audio = engine.service<ph::AudioService>();
        ASSERT_TRUE(audio->deviceOpen());
        const auto start = std::chrono::steady_clock::now();
        engine.runFrame(1.0f / 60.0f);
        // The first frame fills the queue three frames ahead of the device.
        EXPECT_EQ(audio->mixer().clock(), 2205);
        for (int i = 0; i < 9; ++i) engine.runFrame(1.0f / 60.0f);
        // Later frames only top it up by what the device played meanwhile, whatever their dt says.
        const double played = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 44100.0;
        EXPECT_LE(double(audio->mixer().clock()), 2205.0 + played + 2048.0);
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
