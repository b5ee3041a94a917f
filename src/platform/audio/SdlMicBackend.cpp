#include "platform/audio/SdlMicBackend.h"

#include <SDL.h>

namespace ph {

SdlMicBackend::~SdlMicBackend() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMicBackend::open(std::string& problem) {
    if (!device_) {
        if (!initedAudio_) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                problem = std::string("no audio: ") + SDL_GetError();
                return false;
            }
            initedAudio_ = true;
        }
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        // Short periods: every frame of the game gets some of the room's sound, so that a source
        // following the recording never has a whole frame with nothing new to play.
        want.samples = 256;
        SDL_AudioSpec have{};
        // Take the device's own rate and channel count: the microphone resamples anyway.
        device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (!device_) {
            problem = std::string("no microphone (no device or no permission): ") + SDL_GetError();
            return false;
        }
        rate_ = have.freq;
        channels_ = have.channels;
    }
    SDL_ClearQueuedAudio(device_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlMicBackend::close() {
    if (!device_) return;
    SDL_PauseAudioDevice(device_, 1);
    SDL_ClearQueuedAudio(device_);
}

void SdlMicBackend::read(double, std::vector<float>* out) {
    if (!device_) return;
    const Uint32 bytes = SDL_GetQueuedAudioSize(device_);
    const Uint32 frameBytes = Uint32(sizeof(float)) * Uint32(channels_);
    const Uint32 frames = bytes / frameBytes;
    if (frames == 0) return;
    if (!out) {
        SDL_ClearQueuedAudio(device_);
        return;
    }
    const size_t at = out->size();
    out->resize(at + size_t(frames) * size_t(channels_));
    const Uint32 got = SDL_DequeueAudio(device_, out->data() + at, frames * frameBytes);
    out->resize(at + size_t(got / frameBytes) * size_t(channels_));
}

}  // namespace ph
