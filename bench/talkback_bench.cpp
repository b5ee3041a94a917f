// Talk-back's cost per frame: the detector in a quiet room (the level alone) against a loud one
// (the level and the 8192-bin spectrum), with the microphone, the mixer and both sources running.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "talkback/SoundAvailabilityDetection.h"
#include "talkback/VoiceRecognition.h"

namespace {

constexpr int kFrameSamples = 44100 / 60;

struct Room {
    ph::Engine engine;
    std::vector<float> frameOfSound;

    explicit Room(float amplitude) : frameOfSound(kFrameSamples) {
        ph::EngineConfig c;
        c.headless = true;
        c.render = false;
        c.settingsInMemory = true;
        c.echoDebug = false;
        ph::addEngineServices(engine, c);
        std::string error;
        engine.init(c, error);
        auto& camera = engine.world().createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<ph::Camera>();
        camera.addComponent<ph::AudioSource>();
        camera.addComponent<game::SoundAvailabilityDetection>();
        auto& cube = engine.world().createObject("Cube");
        cube.addComponent<ph::AudioSource>();
        cube.addComponent<game::VoiceRecognition>();
        // A held 220 Hz voice that never starts a talk-back: the flag is up, the check runs in full.
        game::SoundAvailabilityDetection::isPlaying = amplitude > 0.0f;
        for (int i = 0; i < kFrameSamples; ++i)
            frameOfSound[size_t(i)] = amplitude * float(std::sin(2.0 * std::numbers::pi * 220.0 * i / 44100.0));
        for (int i = 0; i < 40; ++i) frame();
    }
    ~Room() { game::SoundAvailabilityDetection::isPlaying = false; }
    void frame() {
        ph::Microphone::inject(frameOfSound, 1, 44100);
        engine.runFrame(1.0f / 60.0f);
    }
};

void FrameInAQuietRoom(benchmark::State& state) {
    Room room(0.0f);
    for (auto _ : state) room.frame();
}

void FrameInALoudRoom(benchmark::State& state) {
    Room room(0.3f);
    for (auto _ : state) room.frame();
}

}  // namespace

BENCHMARK(FrameInAQuietRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameInALoudRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
