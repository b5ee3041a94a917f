/*
 * Forwards the game's static microphone calls to the MicrophoneInput held by the running engine's
 * audio service. The service is looked up afresh on each call and nothing is kept here; without
 * one, calls have no effect and return nullptr, 0 or false.
 */
#include "platform/audio/Microphone.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/MicrophoneInput.h"
#include "platform/core/Engine.h"

namespace ph {

namespace {
MicrophoneInput* input() {
    if (AudioService* audio = service<AudioService>()) return &audio->microphone();
    Engine::get().log().debug("Microphone: no audio service");
    return nullptr;
}
}  // namespace

AudioClipPtr Microphone::start(bool loop, int lengthSeconds, int frequency) {
    MicrophoneInput* in = input();
    return in ? in->start(loop, lengthSeconds, frequency) : nullptr;
}

int64_t Microphone::position() {
    MicrophoneInput* in = input();
    return in ? in->position() : 0;
}

// The margin belongs to the mixer that plays the recording, not to the input, so this bypasses
// input() and logs nothing when there is no service.
int64_t Microphone::followMargin() {
    AudioService* audio = service<AudioService>();
    return audio ? audio->mixer().followMargin() : 0;
}

void Microphone::end() {
    if (MicrophoneInput* in = input()) in->end();
}

bool Microphone::isRecording() {
    MicrophoneInput* in = input();
    return in && in->isRecording();
}

void Microphone::inject(std::span<const float> interleaved, int channels, int rate) {
    if (MicrophoneInput* in = input()) in->inject(interleaved, channels, rate);
}

}  // namespace ph
