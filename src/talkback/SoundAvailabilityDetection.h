#pragma once
#include <array>
#include <span>
#include <vector>

#include "platform/audio/AudioSourceRef.h"
#include "platform/core/Behaviour.h"

namespace game {

/// Listens on the microphone for the child starting and stopping to speak. It sits on the
/// scene's main camera and hears the room through its own audio source, which plays the
/// microphone's looping recording muted, just behind the microphone. When the room gets loud
/// enough and the strongest frequency lies in the voice band it calls Record on the recorder of
/// "Cube"; the recorder hands listening back through RecordAgain when its playback is over.
///
/// Content fields: "audioSource" (the source it hears through; default the first AudioSource
/// on its own object: the bedroom's camera also carries the music's source, so it names its
/// own) and "averageVolumeBuffer" (overwritten with 0.003 before the first frame).
class SoundAvailabilityDetection : public ph::Behaviour {
public:
    /// Talk-back is recording or playing back; no detection meanwhile.
    static bool isPlaying;

    /// Samples of channel 0 the level is taken over.
    static constexpr int kLevelSamples = 256;
    /// Bins of the spectrum the dominant frequency is taken from.
    static constexpr int kSpectrumBins = 8192;
    /// The voice band, in the units of the bin mapping (see BinFrequency).
    static constexpr float kLowestVoice = 30.0f;
    static constexpr float kHighestVoice = 3400.0f;

    /// A level above it can start a talk-back.
    float averageVolumeBuffer = 0.1f;
    /// The last level, the mean absolute sample over the latest 256 output samples.
    float volume = 0.0f;
    /// The last dominant frequency (see BinFrequency).
    float myFundamentalFrequency = 0.0f;

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void start() override;
    void update() override;

    /// Restarts the listening recording once a talk-back is over.
    void RecordAgain();

    /// The strongest of bins 1 and up: a bin replaces the best only when strictly greater, so
    /// ties keep the lower bin, and a spectrum without a positive value gives bin 0.
    [[nodiscard]] static int StrongestBin(std::span<const float> spectrum);
    /// The frequency the trigger compares, from a bin: 11024 times the bin divided by 8192 in
    /// whole numbers. It maps bins 23 to 2527 onto 30 to 3400 whatever the output rate.
    [[nodiscard]] static float BinFrequency(int bin);

private:
    static constexpr int samplerate = 11024;

    float GetAveragedVolume();
    float GetFundamentalFrequency();
    /// Starts the looping listening recording as the source's clip (the source waits, muted).
    void StartListeningRecording();
    /// Plays the source once the microphone delivers; gives up after two seconds.
    ph::Routine PlayWhenHeard(bool announce);
    void CallRecorder();
    [[nodiscard]] ph::AudioSource* source();

    ph::AudioSourceRef audioSource;
    std::array<float, kLevelSamples> samples_{};
    std::vector<float> spectrum_ = std::vector<float>(kSpectrumBins);
    bool reportedNoRecorder_ = false;
    bool reportedNoSource_ = false;
};

}  // namespace game
