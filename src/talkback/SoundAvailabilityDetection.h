#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// Listens on the microphone for the child starting and stopping to speak.
class SoundAvailabilityDetection : public ph::Behaviour {
public:
    /// Talk-back is recording or playing back; no detection meanwhile.
    static bool isPlaying;
};

}  // namespace game
