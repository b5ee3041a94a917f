#include "game/GameComponents.h"

#include "activities/AnimationHandler.h"
#include "activities/MyColliders.h"
#include "activities/MyCounter.h"
#include "activities/ObjectMotion.h"
#include "minigame/Bird.h"
#include "minigame/GameManager.h"
#include "minigame/MainCamera.h"
#include "minigame/Nest.h"
#include "platform/core/ComponentRegistry.h"
#include "rooms/DetectActions.h"
#include "rooms/RoomUIManager.h"
#include "services/RateMe.h"
#include "services/Rmanager.h"
#include "services/remoteAds.h"
#include "shell/DataLoader.h"
#include "shell/InGameSoundManager.h"
#include "shell/InstructionsPanel.h"
#include "shell/LoaderPanel.h"
#include "shell/MainScene.h"
#include "shell/PopupPanel.h"
#include "shell/RatePromptOpener.h"
#include "shell/SoundManager.h"
#include "shell/checkinternet.h"
#include "shop/GetMoreCoins.h"
#include "shop/ScrollButtonAction.h"
#include "talkback/SoundAvailabilityDetection.h"
#include "talkback/VoiceRecognition.h"
#include "util/Utility.h"

namespace game {

void registerGameComponents(ph::ComponentRegistry& registry) {
    // Game shell
    registry.add<checkinternet>("checkinternet");
    registry.add<DataLoader>("DataLoader");
    registry.add<MainScene>("MainScene");
    registry.add<LoaderPanel>("LoaderPanel");
    registry.add<PopupPanel>("PopupPanel");
    registry.add<InstructionsPanel>("InstructionsPanel");
    registry.add<RatePromptOpener>("RatePromptOpener");
    registry.add<InGameSoundManager>("InGameSoundManager");
    registry.add<SoundManager>("SoundManager");
    // Rooms
    registry.add<RoomUIManager>("RoomUIManager");
    registry.add<DetectActions>("DetectActions");
    // Pet activities
    registry.add<AnimationHandler>("AnimationHandler");
    registry.add<ObjectMotion>("ObjectMotion");
    registry.add<MyCounter>("MyCounter");
    registry.add<MyColliders>("MyColliders");
    // Talk-back
    registry.add<SoundAvailabilityDetection>("SoundAvailabilityDetection");
    registry.add<VoiceRecognition>("VoiceRecognition");
    // Characters and coins
    registry.add<ScrollButtonAction>("ScrollButtonAction");
    registry.add<GetMoreCoins>("GetMoreCoins");
    // Fairy mini game
    registry.add<GameManager>("GameManager");
    registry.add<Bird>("Bird");
    registry.add<Nest>("Nest");
    registry.add<MainCamera>("MainCamera");
    // Ads, rating and review
    registry.add<remoteAds>("remoteAds");
    registry.add<Rmanager>("Rmanager");
    registry.add<RateMe>("RateMe");
    // Touch helpers
    registry.add<Utility>("Utility");
}

}  // namespace game
