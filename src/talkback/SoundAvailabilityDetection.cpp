#include "talkback/SoundAvailabilityDetection.h"

namespace game {

bool SoundAvailabilityDetection::isPlaying = false;

}  // namespace game
