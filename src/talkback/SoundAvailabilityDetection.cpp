/*
 * Drives the detector from a muted source that replays the microphone's recording. start and
 * RecordAgain both open a new looping recording, then run a routine that plays the source once
 * sound has arrived; update measures that output and calls Record on the recorder when it passes
 * the level and band tests. The static isPlaying links the two classes: the recorder sets it in
 * Record and clears it when the talk-back ends, and until then update triggers nothing.
 */
#include "talkback/SoundAvailabilityDetection.h"

#include <cmath>

#include "platform/audio/Microphone.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "talkback/MicrophoneWait.h"
#include "talkback/VoiceRecognition.h"

namespace game {

// Being static it outlasts a scene, which is why VoiceRecognition also clears it in onDestroy when
// a talk-back is cut short.
bool SoundAvailabilityDetection::isPlaying = false;

namespace {
// The listening recording: looping, 100 seconds at 44.1 kHz.
constexpr int kListeningSeconds = 100;
const std::string kListenRoutine = "PlayWhenHeard";
}  // namespace

void SoundAvailabilityDetection::fields(ph::Fields& f) {
    f("audioSource", audioSource)("averageVolumeBuffer", averageVolumeBuffer);
}

void SoundAvailabilityDetection::methods(ph::MethodTable& m) {
    m.add("RecordAgain", &SoundAvailabilityDetection::RecordAgain);
}

// The source is resolved on each call, and update gets here every frame, so the flag holds the log
// to one line.
ph::AudioSource* SoundAvailabilityDetection::source() {
    if (ph::AudioSource* s = audioSource.get()) return s;
    if (ph::AudioSource* own = gameObject().getComponent<ph::AudioSource>()) return own;
    if (!reportedNoSource_) ph::Engine::get().log().debug("SoundAvailabilityDetection on " + gameObject().path() + " has no audio source to listen through");
    reportedNoSource_ = true;
    return nullptr;
}

void SoundAvailabilityDetection::start() {
    averageVolumeBuffer = 0.003f;
    ph::Screen::setSleepTimeout(ph::Screen::kNeverSleep);
    StartListeningRecording();
    if (ph::AudioSource* s = source()) {
        s->setLoop(true);
        s->setMute(true);
    }
    startRoutine(kListenRoutine, PlayWhenHeard(true));
}

void SoundAvailabilityDetection::RecordAgain() {
    ph::Engine::get().log().debug("record again");
    StartListeningRecording();
    stopRoutine(kListenRoutine);  // an older wait must not start the source on this new clip
    startRoutine(kListenRoutine, PlayWhenHeard(false));
}

void SoundAvailabilityDetection::StartListeningRecording() {
    ph::AudioClipPtr clip = ph::Microphone::start(true, kListeningSeconds, MicrophoneWait::kRecordingRate);
    // A new clip stops the source: it plays again once the microphone delivers.
    if (ph::AudioSource* s = source()) s->setClip(std::move(clip));
}

ph::Routine SoundAvailabilityDetection::PlayWhenHeard(bool announce) {
    // The lambda below copies this wait; both copies keep the same deadline, because it is fixed
    // at construction.
    const MicrophoneWait wait;
    co_await ph::until([wait] { return wait.over(); });
    if (!wait.heard()) {
        wait.reportGivingUp("the detector stays idle until it listens again");
        co_return;
    }
    ph::AudioSource* s = source();
    if (!s) co_return;
    s->play();
    s->setMute(true);
    if (announce) ph::Engine::get().log().debug("playing");
}

void SoundAvailabilityDetection::update() {
    // The conditions in order; the first that fails ends the check (the spectrum is only read
    // once the room is loud enough).
    if (!(GetAveragedVolume() > averageVolumeBuffer)) return;
    const float frequency = GetFundamentalFrequency();
    if (!(frequency >= kLowestVoice)) return;
    if (!(frequency <= kHighestVoice)) return;
    // Tested last, so volume and, in a loud room, myFundamentalFrequency are still refreshed
    // during a talk-back.
    if (isPlaying) return;
    CallRecorder();
}

void SoundAvailabilityDetection::CallRecorder() {
    ph::GameObject* cube = ph::Engine::get().world().find("Cube");
    VoiceRecognition* recorder = cube ? cube->getComponent<VoiceRecognition>() : nullptr;
    if (!recorder) {
        if (!reportedNoRecorder_) ph::Engine::get().log().debug("SoundAvailabilityDetection: no recorder on an active \"Cube\"");
        reportedNoRecorder_ = true;
        return;
    }
    // With a source to record into, Record sets isPlaying before it returns, so the next update
    // does not call it again.
    recorder->Record();
}

float SoundAvailabilityDetection::GetAveragedVolume() {
    float sum = 0.0f;
    if (ph::AudioSource* s = source()) {
        s->getOutputData(samples_, 0);
        for (float x : samples_) sum += std::fabs(x);
    }
    // The factor is 1/256 and must change together with kLevelSamples. Samples that all measure
    // 0.004 sum to 1.024 and give 0.004, above the 0.003 set in start; without a source the level
    // is 0 and triggers nothing.
    volume = sum * 0.00390625f;
    return volume;
}

float SoundAvailabilityDetection::GetFundamentalFrequency() {
    ph::AudioSource* s = source();
    if (s) s->getSpectrumData(spectrum_, 0, ph::FftWindow::BlackmanHarris);
    // Without a source the result is 0, below kLowestVoice, so the trigger stays quiet.
    myFundamentalFrequency = s ? BinFrequency(StrongestBin(spectrum_)) : 0.0f;
    return myFundamentalFrequency;
}

int SoundAvailabilityDetection::StrongestBin(std::span<const float> spectrum) {
    float best = 0.0f;
    int bestBin = 0;
    // Bin 0 carries the signal's constant offset rather than a tone, so the search starts at 1.
    // For {0.9, 0.2, 0.5, 0.5} the result is 2.
    for (size_t k = 1; k < spectrum.size(); ++k) {
        if (spectrum[k] > best) {
            best = spectrum[k];
            bestBin = static_cast<int>(k);
        }
    }
    return bestBin;
}

// The product comes first: 11024 / 8192 in whole numbers would be 1. Bin 22 gives 29 and falls
// outside the band, bin 23 gives 30 and is in.
float SoundAvailabilityDetection::BinFrequency(int bin) { return static_cast<float>(samplerate * bin / kSpectrumBins); }

}  // namespace game
