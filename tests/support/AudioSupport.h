#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Value.h"

namespace test {

/// A sine of `hz` at `amplitude`, `seconds` long, mono at `rate`.
std::vector<float> sine(double hz, double seconds, double amplitude = 0.5, int rate = 44100);
/// Adds a clip to the running engine's sound bank and returns it.
ph::AudioClipPtr addClip(const std::string& name, std::vector<float> samples, int channels = 1, int rate = 44100);
/// The running engine's audio service (fails the test when there is none).
ph::AudioService& audio();
/// A scene of one object "Speaker" carrying an AudioSource with these fields.
ph::Value speakerScene(const ph::Value& sourceFields);
/// Writes a float WAV file (tests only: it is deleted by the caller's temporary folder).
void writeWav(const std::string& path, const std::vector<float>& interleaved, int channels, int rate);

}  // namespace test
