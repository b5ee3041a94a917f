#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Service.h"

namespace ph {

class AudioMixer;
class MicrophoneInput;
class SoundBank;
class Spectrum;

/// The audio service: the mixer, the microphone, the sound bank and the spectrum plans.
/// All on the main thread, nothing locked:
/// - input step: the microphone takes what arrived since the last frame (see MicrophoneInput);
/// - late step: the mixer mixes the frame's span at 44,100 Hz stereo. Without a device (headless
///   runs) the span is the run's clock in frames minus what was mixed, so every run mixes the
///   same samples; with the SDL output device open, each frame tops the device queue up to a few
///   frames ahead of what it plays.
/// At init it renders the sound bank (assets/sounds.json) and picks the microphone's backend.
class AudioService final : public Service {
public:
    struct Options {
        bool openDevice = false;     ///< play through the default SDL output device
        bool captureDevice = false;  ///< the microphone is the SDL capture device (else silence), unless --mic names a file
    };

    explicit AudioService(Options options);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;


    [[nodiscard]] const char* name() const override { return "audio"; }
    bool init(Engine& engine) override;
    void shutdown() override;
    void pollEvents() override;
    void lateFrame() override;

    [[nodiscard]] AudioMixer& mixer() noexcept;
    [[nodiscard]] MicrophoneInput& microphone() noexcept;
    [[nodiscard]] SoundBank& bank() noexcept;
    [[nodiscard]] Spectrum& spectrum() noexcept;
    /// Tests: each frame mixes what `framesDue` asks for, as an output device's queue would (ahead
    /// of the run's clock, in uneven blocks); empty goes back to the run's clock.
    void paceMixer(std::function<int64_t()> framesDue);
    /// True while the SDL output device is open and fed.
    [[nodiscard]] bool deviceOpen() const noexcept;

    /// Clip fields: the portable form of a clip for copies of objects (its bank name, or a key
    /// for a clip the bank does not hold, such as a recording), and back.
    [[nodiscard]] Value clipReference(const AudioClipPtr& clip);
    [[nodiscard]] AudioClipPtr clipFromReference(const Value& ref) const;

private:
    struct State;
    [[nodiscard]] int64_t framesDue() const;
    void openDevice();
    std::unique_ptr<State> s_;
};

}  // namespace ph
