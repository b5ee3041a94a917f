#pragma once
// A room reduced to talk-back: the main camera with the detector and its source, and "Cube"
// with the recorder and its source; helpers that feed the microphone and read the event log.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/MicrophoneInput.h"
#include "platform/core/Time.h"
#include "support/TestGame.h"
#include "talkback/SoundAvailabilityDetection.h"
#include "talkback/VoiceRecognition.h"

namespace test::talkback {

/// Samples the microphone delivers in one frame at 60 frames a second.
inline constexpr int kFrameSamples = 44100 / 60;

/// `recorderEnabled` false: authored disabled as in the rooms (no diagnostic panel).
inline ph::Value scene(bool detector = true, bool recorderEnabled = true) {
    ph::Value camera = {{"name", "Main Camera"},
                        {"tag", "MainCamera"},
                        {"components", {{{"type", "Camera"}}, {{"type", "AudioSource"}}}}};
    if (detector) camera["components"].push_back({{"type", "SoundAvailabilityDetection"}});
    ph::Value cube = {{"name", "Cube"},
                      {"components", {{{"type", "AudioSource"}}, {{"type", "VoiceRecognition"}, {"enabled", recorderEnabled}}}}};
    return {{"objects", {camera, cube}}};
}

/// Sound made of `frames` frames' worth of one value.
inline std::vector<float> level(float value, int frames) { return std::vector<float>(size_t(frames) * kFrameSamples, value); }

/// A sine of `amplitude` at `hz`, `seconds` long, at 44.1 kHz.
inline std::vector<float> tone(double hz, float amplitude, double seconds) {
    std::vector<float> out(size_t(seconds * 44100.0));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / 44100.0));
    return out;
}

inline void hear(const std::vector<float>& samples) { ph::Microphone::inject(samples, 1, 44100); }

class TalkBackTest : public ::testing::Test {
protected:
    void SetUp() override { game::SoundAvailabilityDetection::isPlaying = false; }
    void TearDown() override { game::SoundAvailabilityDetection::isPlaying = false; }

    /// Loads the scene and runs until the detector listens (its source plays).
    void load(bool detector = true, const std::string& name = "Test", bool recorderEnabled = true) {
        ASSERT_TRUE(g.loadScene(scene(detector, recorderEnabled), name));
        recorder = g.component<game::VoiceRecognition>("Cube");
        recorderSource = g.component<ph::AudioSource>("Cube");
        detectorObject = g.find("Main Camera");
        this->detector = g.component<game::SoundAvailabilityDetection>("Main Camera");
        listeningSource = g.component<ph::AudioSource>("Main Camera");
        g.step(2);
    }

    /// Debug lines written so far, in order.
    std::vector<std::string> debugLines() const {
        std::vector<std::string> out;
        for (auto& e : g.events("debug")) out.push_back(e["text"].get<std::string>());
        return out;
    }
    /// The "talkback" events of one action.
    std::vector<ph::Value> talkback(const std::string& action) const {
        std::vector<ph::Value> out;
        for (auto& e : g.events("talkback"))
            if (e["action"] == action) out.push_back(e);
        return out;
    }
    /// The microphone's start events, in order.
    std::vector<ph::Value> micStarts() const {
        std::vector<ph::Value> out;
        for (auto& e : g.events("mic"))
            if (e["action"] == "start") out.push_back(e);
        return out;
    }
    static uint64_t frameOf(const ph::Value& e) { return e["frame"].get<uint64_t>(); }
    static double timeOf(const ph::Value& e) { return e["time"].get<double>(); }

    TestGame g;
    game::VoiceRecognition* recorder = nullptr;
    game::SoundAvailabilityDetection* detector = nullptr;
    ph::AudioSource* recorderSource = nullptr;
    ph::AudioSource* listeningSource = nullptr;
    ph::GameObject* detectorObject = nullptr;
};

}  // namespace test::talkback
