#include "talkback/VoiceRecognition.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Microphone.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/core/Json.h"
#include "platform/gui/Gui.h"
#include "platform/render/Camera.h"
#include "talkback/MicrophoneWait.h"
#include "talkback/SoundAvailabilityDetection.h"

namespace game {

namespace {
// The talk-back recording: not looping, 10 seconds at 44.1 kHz. The panel's test recording: 3 s.
constexpr int kRecordingSeconds = 10;
constexpr int kPanelSeconds = 3;
// Time is counted in frames: every counted frame adds this much, whatever the frame rate.
constexpr float kFrameStep = 0.02f;
// Silent measurements in a row that end the speech; the playback runs this much past the estimate.
constexpr int kSilencesToStop = 10;
constexpr float kPlaybackTail = 0.3f;
const std::string kCheckRoutine = "CheckWhenToStop";

ph::EventLog& log() { return ph::Engine::get().log(); }
}  // namespace

void VoiceRecognition::fields(ph::Fields& f) { f("audioSource", audioSource)("myClip", myClip); }

void VoiceRecognition::methods(ph::MethodTable& m) {
    m.add("Record", &VoiceRecognition::Record);
    m.add("PlaySound", &VoiceRecognition::PlaySound);
    m.add("MuteIt", &VoiceRecognition::MuteIt);
    m.add("StopIt", &VoiceRecognition::StopIt);
}

ph::AudioSource* VoiceRecognition::source() {
    if (ph::AudioSource* s = audioSource.get()) return s;
    if (ph::AudioSource* own = gameObject().getComponent<ph::AudioSource>()) return own;
    if (!reportedNoSource_) log().debug("VoiceRecognition on " + gameObject().path() + " has no audio source to record into");
    reportedNoSource_ = true;
    return nullptr;
}

// Before the first frame, also when the behaviour is authored disabled (its panel hidden): the
// detector calls Record on it all the same.
void VoiceRecognition::awake() {
    averageVolumeBuffer = 0.08f;
    if (ph::AudioSource* s = source()) s->setMute(true);
}

void VoiceRecognition::onDestroy() {
    // A scene change in the middle of a talk-back ends its routine and its pending MuteIt with
    // this recorder; the next scene's detector must not find talk-back still running.
    if (!talkingBack_) return;
    SoundAvailabilityDetection::isPlaying = false;
    talkingBack_ = false;
    if (recording_ && recording_->recording()) ph::Microphone::end();
}

void VoiceRecognition::Record() {
    log().debug("record");
    log().write({{"event", "talkback"}, {"action", "record"}});
    ph::AudioSource* s = source();
    if (!s) return;
    s->setPitch(1.0f);
    recording_ = ph::Microphone::start(false, kRecordingSeconds, MicrophoneWait::kRecordingRate);
    s->setClip(recording_);  // replaces the detector's listening recording
    // Set before the wait for the microphone, which spans frames: the detector, still hearing
    // the voice, would otherwise start a second recording.
    SoundAvailabilityDetection::isPlaying = true;
    talkingBack_ = true;
    startRoutine("StartWhenHeard", StartWhenHeard());
}

ph::Routine VoiceRecognition::StartWhenHeard() {
    const MicrophoneWait wait;
    co_await ph::until([wait] { return wait.over(); });
    ph::AudioSource* s = source();
    if (!wait.heard() || !s) {
        if (!wait.heard()) wait.reportGivingUp("no talk-back this time");
        if (recording_ && recording_->recording()) ph::Microphone::end();
        if (s) {
            s->stop();
            s->setMute(true);
        }
        SoundAvailabilityDetection::isPlaying = false;
        talkingBack_ = false;
        // The recording took the microphone from the detector: give it back, as after a playback.
        HandBackListening();
        co_return;
    }
    log().debug("while condition");
    // The muted source plays the recording a little behind the microphone, so that its output
    // samples carry the child's voice as it comes.
    s->play();
    s->setMute(true);
    startRoutine(kCheckRoutine, CheckWhenToStop());
}

ph::Routine VoiceRecognition::CheckWhenToStop() {
    log().debug("funct");
    // Counted in frames with single-precision sums: five additions of 0.02 stay below 0.1 and
    // four reach exactly 0.08, which fixes how many frames each measurement takes.
    float timer = 0.0f;
    float clipTime = 0.01f;
    int consecutiveNullVoice = 0;
    bool onceZero = false;
    int frames = 0;
    for (;;) {
        if (LastSamplesVolume() > averageVolumeBuffer) {
            // Voice: 7 frames, 0.12 more of recording.
            while (timer < 0.1f) {
                timer += kFrameStep;
                clipTime += kFrameStep;
                ++frames;
                co_await ph::nextFrame();
            }
            onceZero = false;
            timer = 0.0f;
            ++frames;
            co_await ph::nextFrame();
            continue;
        }
        if (!onceZero) {
            // The first silence after voice: 1 frame, nothing added.
            consecutiveNullVoice = 1;
            onceZero = true;
            log().debug("consecutiveNullVoice = " + std::to_string(consecutiveNullVoice));
            ++frames;
            co_await ph::nextFrame();
        } else {
            // Each further silence: 5 frames, 0.08 more.
            ++consecutiveNullVoice;
            timer = 0.0f;
            do {
                timer += kFrameStep;
                clipTime += kFrameStep;
                ++frames;
                co_await ph::nextFrame();
            } while (timer < 0.08f);
            timer = 0.0f;
            log().debug("consecutiveNullVoice = " + std::to_string(consecutiveNullVoice));
            ++frames;
            co_await ph::nextFrame();
        }
        if (consecutiveNullVoice >= kSilencesToStop) break;
    }
    log().write({{"event", "talkback"}, {"action", "speech ended"}, {"clipTime", clipTime}, {"frames", frames}});
    PlaySound(clipTime + kPlaybackTail);
}

void VoiceRecognition::PlaySound(float clipTime) {
    log().debug("play");
    ph::AudioSource* s = source();
    if (s) s->setPitch(1.0f);
    ph::Microphone::end();  // the clip keeps what was recorded; the rest of it is silence
    if (s) {
        s->setMute(false);
        s->play();
    }
    log().debug("Clip Length = " + ph::floatToText(clipTime));
    LogPlayback(s ? s->clip() : nullptr, clipTime);
    cancelInvoke("MuteIt");
    invoke("MuteIt", clipTime);
}

// The level profile of what is played back, slice by slice: enough to see where the speech is
// in the recording, far too coarse to hold the speech itself.
void VoiceRecognition::LogPlayback(const ph::AudioClipPtr& clip, float clipTime) {
    ph::Value levels = ph::Value::array();
    if (clip) {
        const int channels = clip->channels();
        const int64_t slice = std::max<int64_t>(1, std::llround(double(kProfileSeconds) * clip->frequency()));
        const int64_t played = std::min<int64_t>(clip->samples(), std::llround(double(clipTime) * clip->frequency()));
        for (int64_t from = 0; from < played; from += slice) {
            const int64_t to = std::min(played, from + slice);
            double sum = 0.0;
            for (int64_t i = from * channels; i < to * channels; ++i) sum += std::fabs(clip->sample(size_t(i)));
            levels.push_back(std::round(sum / double((to - from) * channels) * 1e4) / 1e4);
        }
    }
    log().write({{"event", "talkback"}, {"action", "play"}, {"length", clipTime}, {"slice", kProfileSeconds},
                 {"levels", std::move(levels)}});
}

void VoiceRecognition::MuteIt() {
    log().debug("mute");
    if (ph::AudioSource* s = source()) {
        s->stop();
        s->setMute(true);
    }
    SoundAvailabilityDetection::isPlaying = false;
    talkingBack_ = false;
    log().write({{"event", "talkback"}, {"action", "mute"}});
    HandBackListening();
}

void VoiceRecognition::HandBackListening() {
    ph::Camera* camera = ph::Camera::main();
    auto* detector = camera ? camera->gameObject().getComponent<SoundAvailabilityDetection>() : nullptr;
    if (!detector) return log().debug("VoiceRecognition: no detector on the main camera to listen again");
    detector->RecordAgain();
}

void VoiceRecognition::StopIt() {
    log().debug("stop");
    ph::Microphone::end();
}

float VoiceRecognition::GetAveragedVolume() {
    float sum = 0.0f;
    if (ph::AudioSource* s = source()) {
        s->getOutputData(samples_, 0);
        for (float x : samples_) sum += std::fabs(x);
    }
    volume = sum * 0.00390625f;
    return volume;
}

float VoiceRecognition::LastSamplesVolume() {
    float sum = 0.0f;
    if (ph::AudioSource* s = source()) {
        s->getOutputData(samples_, 0);
        for (int i = kLevelSamples - kTailSamples; i < kLevelSamples; ++i) sum += std::fabs(samples_[size_t(i)]);
    }
    lastVolume = sum * 0.0625f;
    return lastVolume;
}

void VoiceRecognition::onGUI() {
    if (ph::Gui::button({10, 70, 60, 50}, "Record")) {
        myClip = ph::Microphone::start(false, kPanelSeconds, MicrophoneWait::kRecordingRate);
        invoke("StopIt", float(kPanelSeconds));
    }
    if (ph::Gui::button({110, 70, 60, 50}, "Play")) {
        if (ph::AudioSource* s = source()) {
            s->setClip(myClip);
            s->play();
            s->setMute(false);
        }
    }
    ph::Gui::label({100, 200, 100, 100}, "Vol = " + ph::floatToText(GetAveragedVolume()));
    ph::Gui::label({200, 200, 100, 100}, "Last Samples Vol = " + ph::floatToText(LastSamplesVolume()));
}

}  // namespace game
