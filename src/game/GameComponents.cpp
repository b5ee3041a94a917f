#include "game/GameComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "services/Rmanager.h"
#include "services/remoteAds.h"
#include "talkback/SoundAvailabilityDetection.h"
#include "talkback/VoiceRecognition.h"
#include "util/Utility.h"

namespace game {

void registerGameComponents(ph::ComponentRegistry& registry) {
    registry.add<remoteAds>("remoteAds");
    registry.add<Rmanager>("Rmanager");
    registry.add<Utility>("Utility");
    registry.add<SoundAvailabilityDetection>("SoundAvailabilityDetection");
    registry.add<VoiceRecognition>("VoiceRecognition");
}

}  // namespace game
