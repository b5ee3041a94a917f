/*
 * Gives the engine's component registry the game's own component classes, each under a text name,
 * and connects the button click to the game's sound setting. It is one flat list of calls that
 * keeps no state of its own. A new component class needs its header included above and an entry in
 * the list.
 */
#include "game/GameComponents.h"

#include "platform/widgets/WidgetService.h"
#include "shell/SoundSetting.h"

#include "activities/AnimationHandler.h"
#include "activities/CharacterSoap.h"
#include "activities/DetectActions.h"
#include "activities/ExtraInteractions.h"
#include "activities/MyColliders.h"
#include "activities/MyCounter.h"
#include "activities/MySoap.h"
#include "activities/ObjectMotion.h"
#include "activities/PaintBrush.h"
#include "activities/Paste.h"
#include "activities/PasteRemoval.h"
#include "activities/PetShadow.h"
#include "activities/Trampoline.h"
#include "activities/WashStars.h"
#include "activities/WaterMotion.h"
#include "gallery/GalleryControls.h"
#include "largepet/DetectActionsVirtual.h"
#include "largepet/DinoButton.h"
#include "largepet/DinoMove.h"
#include "largepet/LargePetHome.h"
#include "largepet/ShowLargePet.h"
#include "minigame/Bird.h"
#include "minigame/GameManager.h"
#include "minigame/MainCamera.h"
#include "minigame/Nest.h"
#include "platform/core/ComponentRegistry.h"
#include "rooms/RoomUIManager.h"
#include "rooms/TvAlphabets.h"
#include "services/RateMe.h"
#include "services/Rmanager.h"
#include "services/remoteAds.h"
#include "shell/DataLoader.h"
#include "shell/InGameSoundManager.h"
#include "shell/InstructionsPanel.h"
#include "shell/LoaderPanel.h"
#include "shell/MainScene.h"
#include "shell/PopupPanel.h"
#include "shell/MenuPet.h"
#include "shell/RatePromptOpener.h"
#include "shell/SoundManager.h"
#include "shell/checkinternet.h"
#include "shop/AutoScroll.h"
#include "shop/AutoScrollVertical.h"
#include "shop/GetMoreCoins.h"
#include "shop/ScrollButtonAction.h"
#include "talkback/SoundAvailabilityDetection.h"
#include "talkback/VoiceRecognition.h"
#include "transitions/CloudAnimation.h"
#include "transitions/FadeInScript.h"
#include "transitions/LargeShapeTransition.h"
#include "transitions/RotateStars.h"
#include "transitions/SmallShapeTransition.h"
#include "transitions/TranslationTransitionScript.h"
#include "util/Utility.h"

namespace game {

// Each entry pairs a class, given as the template argument, with its name as text. The compiler
// does not tie the two together: renaming a class leaves its string as it was, and a misspelt
// string still builds. Every string here equals its class name and occurs once. The click rule is
// passed as the address of playsSound, not as its present answer, so the setting can be read again
// at later presses.
void registerGameComponents(ph::ComponentRegistry& registry) {
    // Every button's press click follows the game's "Sound" setting.
    ph::WidgetService::setClickAllowed(&SoundSetting::playsSound);
    // Game shell
    registry.add<checkinternet>("checkinternet");
    // The strings follow the class names letter for letter, capitals included, so checkinternet
    // above stays in small letters while this one does not.
    registry.add<DataLoader>("DataLoader");
    registry.add<MainScene>("MainScene");
    registry.add<LoaderPanel>("LoaderPanel");
    registry.add<PopupPanel>("PopupPanel");
    registry.add<InstructionsPanel>("InstructionsPanel");
    registry.add<RatePromptOpener>("RatePromptOpener");
    registry.add<MenuPet>("MenuPet");
    registry.add<InGameSoundManager>("InGameSoundManager");
    // A class of its own beside InGameSoundManager, with its own header and entry; take care not
    // to swap the two when editing.
    registry.add<SoundManager>("SoundManager");
    // Rooms
    registry.add<RoomUIManager>("RoomUIManager");
    // This class comes from the activities folder although it is listed with the rooms. The group
    // headings only sort the list for the reader; the registry receives nothing but the class and
    // its string.
    registry.add<DetectActions>("DetectActions");
    registry.add<TvAlphabets>("TvAlphabets");
    // Pet activities
    registry.add<AnimationHandler>("AnimationHandler");
    registry.add<ObjectMotion>("ObjectMotion");
    registry.add<MyCounter>("MyCounter");
    registry.add<MyColliders>("MyColliders");
    registry.add<CharacterSoap>("CharacterSoap");
    registry.add<MySoap>("MySoap");
    registry.add<Paste>("Paste");
    registry.add<PaintBrush>("PaintBrush");
    registry.add<PasteRemoval>("PasteRemoval");
    registry.add<WashStars>("WashStars");
    registry.add<WaterMotion>("WaterMotion");
    registry.add<ExtraInteractions>("ExtraInteractions");
    registry.add<Trampoline>("Trampoline");
    registry.add<PetShadow>("PetShadow");
    // Talk-back
    registry.add<SoundAvailabilityDetection>("SoundAvailabilityDetection");
    registry.add<VoiceRecognition>("VoiceRecognition");
    // Characters and coins
    registry.add<ScrollButtonAction>("ScrollButtonAction");
    registry.add<GetMoreCoins>("GetMoreCoins");
    registry.add<AutoScroll>("AutoScroll");
    // Registered apart from AutoScroll, because an entry names just the one class in its template
    // argument.
    registry.add<AutoScrollVertical>("AutoScrollVertical");
    // Fairy mini game
    registry.add<GameManager>("GameManager");
    registry.add<Bird>("Bird");
    registry.add<Nest>("Nest");
    registry.add<MainCamera>("MainCamera");
    // Screen transitions and scenery (the mini game, the large-pet scene, the menus)
    registry.add<TranslationTransitionScript>("TranslationTransitionScript");
    registry.add<SmallShapeTransition>("SmallShapeTransition");
    registry.add<LargeShapeTransition>("LargeShapeTransition");
    registry.add<FadeInScript>("FadeInScript");
    registry.add<CloudAnimation>("CloudAnimation");
    registry.add<RotateStars>("RotateStars");
    // Large-pet scene
    registry.add<DinoMove>("DinoMove");
    // Not the DetectActions listed with the rooms: this is a separate class from the largepet
    // folder under its own string, so changing one entry leaves the other as it is.
    registry.add<DetectActionsVirtual>("DetectActionsVirtual");
    registry.add<ShowLargePet>("ShowLargePet");
    registry.add<LargePetHome>("LargePetHome");
    registry.add<DinoButton>("DinoButton");
    // Ads, rating and review
    registry.add<remoteAds>("remoteAds");
    // The capital here and the small first letter of remoteAds are both those of the classes, so
    // neither string should be tidied up alone.
    registry.add<Rmanager>("Rmanager");
    registry.add<RateMe>("RateMe");
    // Touch helpers
    registry.add<Utility>("Utility");
    // The gallery scene's test-bed controls
    registry.add<GalleryControls>("GalleryControls");
}

}  // namespace game
