#include "talkback/MicrophoneWait.h"

#include "platform/audio/Microphone.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace game {

MicrophoneWait::MicrophoneWait() : giveUpAt_(ph::Time::unscaledTime() + kSeconds) {}

// A source that follows the recording stays the follow margin behind the microphone: the sound
// counts as heard once there is some of it to play.
bool MicrophoneWait::heard() const { return ph::Microphone::position() > ph::Microphone::followMargin(); }

bool MicrophoneWait::over() const { return heard() || ph::Time::unscaledTime() >= giveUpAt_; }

void MicrophoneWait::reportGivingUp(const std::string& what) const {
    ph::Engine::get().log().debug("talk-back: the microphone gave no sound within 2 seconds; " + what);
}

}  // namespace game
