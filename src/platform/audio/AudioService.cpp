#include "platform/audio/AudioService.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MicrophoneInput.h"
#include "platform/audio/SdlMicBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/Spectrum.h"
#include "platform/audio/StreamMicBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"

namespace ph {

namespace {

// With a device: how far ahead of the device's playback the queue is kept (frames).
constexpr int64_t kMinAhead = 2048;
constexpr int64_t kMaxAhead = 8192;
constexpr int64_t kMinBlock = 256;
// Headless runs that also feed a device run faster than it plays: stop queueing beyond this.
constexpr int64_t kHeadlessQueueCap = AudioMixer::kRate / 2;
}  // namespace

struct AudioService::State {
    Options options;
    Engine* engine = nullptr;
    AudioMixer mixer;
    MicrophoneInput microphone;
    SoundBank bank;
    Spectrum spectrum;
    SDL_AudioDeviceID device = 0;
    bool initedAudio = false;
    std::vector<std::weak_ptr<AudioClip>> copiedClips;  // clips outside the bank met by copies
    std::function<int64_t()> pace;                      // tests: a device's demand, frame by frame
};

AudioService::AudioService(Options options) : s_(std::make_unique<State>()) { s_->options = options; }

AudioService::~AudioService() { shutdown(); }

AudioMixer& AudioService::mixer() noexcept { return s_->mixer; }
MicrophoneInput& AudioService::microphone() noexcept { return s_->microphone; }
SoundBank& AudioService::bank() noexcept { return s_->bank; }
Spectrum& AudioService::spectrum() noexcept { return s_->spectrum; }
bool AudioService::deviceOpen() const noexcept { return s_->device != 0; }

bool AudioService::init(Engine& engine) {
    s_->engine = &engine;
    const EngineConfig& config = engine.config();
    if (!config.assetsDir.empty()) {
        const std::string sounds = config.assetsDir + "/sounds.json";
        std::string error;
        s_->bank.setCacheDir(config.cacheDir);
        if (std::filesystem::exists(sounds) && !s_->bank.load(sounds, error)) {
            // One error a problem, as the other content is reported.
            std::istringstream lines(error);
            for (std::string line; std::getline(lines, line);) engine.log().error(line, {{"kind", "content"}});
            return false;
        }
    }
    if (!config.micFile.empty()) {
        std::string problem;
        auto wav = StreamMicBackend::fromWav(config.micFile, problem);
        if (!wav) {
            engine.log().error("--mic " + problem, {{"kind", "input"}});
            return false;
        }
        s_->microphone.setBackend(std::move(wav));
    } else if (s_->options.captureDevice) {
        s_->microphone.setBackend(std::make_unique<SdlMicBackend>());
    } else {
        s_->microphone.setBackend(StreamMicBackend::silence());
    }
    if (s_->options.openDevice) openDevice();
    return true;
}

void AudioService::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        s_->engine->log().debug(std::string("audio: no output (") + SDL_GetError() + "); mixing without a device");
        return;
    }
    s_->initedAudio = true;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 512;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    s_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s_->device) {
        s_->engine->log().debug(std::string("audio: no output device (") + SDL_GetError() + "); mixing without one");
        return;
    }
    // The device takes the mix ahead of real time, a period at a time, while the microphone
    // delivers at real time: sources that follow a recording keep a period behind it.
    if (!s_->engine->config().headless) s_->mixer.setFollowMargin(have.samples > 0 ? have.samples : want.samples);
    SDL_PauseAudioDevice(s_->device, 0);
}

void AudioService::shutdown() {
    if (s_->device) SDL_CloseAudioDevice(s_->device);
    s_->device = 0;
    if (s_->initedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_->initedAudio = false;
    s_->microphone.shutdown();
}

void AudioService::pollEvents() { s_->microphone.update(Time::unscaledTime()); }

void AudioService::paceMixer(std::function<int64_t()> framesDue) { s_->pace = std::move(framesDue); }

int64_t AudioService::framesDue() const {
    if (s_->pace) return std::max<int64_t>(0, s_->pace());
    const bool paceByDevice = s_->device && !s_->engine->config().headless;
    if (!paceByDevice) {
        const int64_t target = std::llround(Time::unscaledTime() * double(AudioMixer::kRate));
        return std::max<int64_t>(0, target - s_->mixer.clock());
    }
    const int64_t queued = SDL_GetQueuedAudioSize(s_->device) / (sizeof(float) * AudioMixer::kChannels);
    const int64_t ahead =
        std::clamp<int64_t>(std::llround(3.0 * Time::unscaledDeltaTime() * AudioMixer::kRate), kMinAhead, kMaxAhead);
    // Some sound every frame unless the queue is well over its target: a source started in this
    // frame shows in the output samples of the next, even when the device still holds enough.
    if (queued >= ahead + kMinAhead / 2) return 0;
    return std::max<int64_t>(kMinBlock, ahead - queued);
}

void AudioService::lateFrame() {
    s_->mixer.mix(framesDue());
    if (!s_->device) return;
    const std::span<const float> block = s_->mixer.lastMix();
    if (block.empty()) return;
    if (s_->engine->config().headless &&
        SDL_GetQueuedAudioSize(s_->device) / (sizeof(float) * AudioMixer::kChannels) > size_t(kHeadlessQueueCap))
        return;
    SDL_QueueAudio(s_->device, block.data(), static_cast<Uint32>(block.size() * sizeof(float)));
}

Value AudioService::clipReference(const AudioClipPtr& clip) {
    if (!clip) return nullptr;
    if (s_->bank.clip(clip->name()) == clip) return clip->name();
    auto& list = s_->copiedClips;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].lock() == clip) return Value{{"$clip", i}};
    list.push_back(clip);
    return Value{{"$clip", list.size() - 1}};
}

AudioClipPtr AudioService::clipFromReference(const Value& ref) const {
    if (ref.is_string()) return s_->bank.clip(ref.get<std::string>());
    if (ref.is_object() && ref.contains("$clip") && ref["$clip"].is_number_unsigned()) {
        const size_t i = ref["$clip"].get<size_t>();
        if (i < s_->copiedClips.size()) return s_->copiedClips[i].lock();
    }
    return nullptr;
}

}  // namespace ph
