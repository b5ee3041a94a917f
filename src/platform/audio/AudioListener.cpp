/*
 * Passes the master volume through to the audio service's mixer, keeping no copy here.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"

namespace ph {

float AudioListener::volume() {
    AudioService* audio = service<AudioService>();
    return audio ? audio->mixer().masterVolume() : 1.0f;
}

void AudioListener::setVolume(float v) {
    // Without a service the value is dropped, and volume() goes on returning 1.
    if (AudioService* audio = service<AudioService>()) audio->mixer().setMasterVolume(v);
    else Engine::get().log().debug("AudioListener: no audio service");
}

}  // namespace ph
