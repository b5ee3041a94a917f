#pragma once
#include <array>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceRef.h"
#include "platform/core/Behaviour.h"

namespace game {

/// The talk-back recorder on "Cube": records what the child says into its audio source, decides
/// when the child has stopped speaking, and plays the recording back once. From Record to the end
/// of the playback SoundAvailabilityDetection::isPlaying is true, so the detector never hears
/// the pet's own playback. Each GUI pass while it is enabled it draws a small diagnostic panel.
/// What the microphone hears stays in memory, in the recording's clip.
///
/// Content fields: "audioSource" (the source it records into and plays from; default the first
/// AudioSource on its own object, authored with loop off) and "myClip" (the diagnostic panel's
/// clip, none by default).
class VoiceRecognition : public ph::Behaviour {
public:
    /// Output samples of channel 0 the levels are taken over.
    static constexpr int kLevelSamples = 256;
    /// The tail of them that tells voice from silence.
    static constexpr int kTailSamples = 16;
    /// Seconds of each slice of the played clip's level profile in the "talkback" play event.
    static constexpr float kProfileSeconds = 0.1f;

    /// The last whole-window level (mean absolute sample of the latest 256 output samples).
    float volume = 0.0f;
    /// The last tail level (mean absolute sample of the last 16 of them).
    float lastVolume = 0.0f;
    /// The clip the diagnostic panel's "Record" button records.
    ph::AudioClipPtr myClip;

    void fields(ph::Fields& f) override;
    void methods(ph::MethodTable& m) override;
    void awake() override;
    void onGUI() override;
    void onDestroy() override;

    /// Starts a recording on the microphone and the routine that listens for its end.
    void Record();
    /// Ends the recording and plays it for `clipTime` seconds.
    void PlaySound(float clipTime);

private:
    void MuteIt();
    void StopIt();
    /// Plays the recording muted once the microphone delivers, then watches for the end of speech.
    ph::Routine StartWhenHeard();
    ph::Routine CheckWhenToStop();
    float LastSamplesVolume();
    float GetAveragedVolume();
    /// Hands the microphone back to the detector on the main camera.
    void HandBackListening();
    static void LogPlayback(const ph::AudioClipPtr& clip, float clipTime);
    [[nodiscard]] ph::AudioSource* source();

    float averageVolumeBuffer = 0.08f;
    ph::AudioSourceRef audioSource;
    ph::AudioClipPtr recording_;  // the talk-back recording of the latest Record
    std::array<float, kLevelSamples> samples_{};
    bool talkingBack_ = false;  // this recorder set isPlaying and has not cleared it yet
    bool reportedNoSource_ = false;
};

}  // namespace game
