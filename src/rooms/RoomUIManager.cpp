/*
 * Sets up a room scene when it starts and answers its buttons: it creates the stored pet, places
 * it for the active scene, and handles the light, the sound, moving between rooms and buying the
 * gym and playground. start hands the pet to AnimationHandler, and the light and sound buttons
 * later read it from there. A purchase goes from askToBuy to BuyRoom through the popup's OK button
 * and, when coins are short and a video is available, on to AllowAfterASec, WatchVideo and
 * grantVideoCoins. Bought rooms are kept as settings keys, which start, Gym and PlayRoom look up.
 */
#include "rooms/RoomUIManager.h"

#include <algorithm>

#include "activities/AnimationHandler.h"
#include "activities/DetectActions.h"
#include "activities/ObjectMotion.h"
#include "minigame/GameManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TweenPosition.h"
#include "rooms/TvAlphabets.h"
#include "services/remoteAds.h"
#include "shell/Characters.h"
#include "shell/Coins.h"
#include "shell/Guards.h"
#include "shell/InGameSoundManager.h"
#include "shell/LoadALevel.h"
#include "shell/LoaderPanel.h"
#include "shell/PopupPanel.h"
#include "shell/RoomState.h"
#include "shell/SettingKeys.h"
#include "shell/SoundSetting.h"

namespace game {

namespace {

// Where each room stands its pet (world positions), and the playground's smaller pet.
constexpr glm::vec3 kBathroomPlace{1.72f, -4.31f, 1.0f};
constexpr glm::vec3 kPlaygroundPlace{0.0f, -1.65f, 0.0f};
constexpr float kPlaygroundScale = 0.8f;
constexpr glm::vec3 kGymPlace{0.0f, -2.1f, 0.5f};
// Every pet but the cat is taller than the bathroom door as it stands: it is raised and stretched.
constexpr float kRaisedDoorY = 1.68f;
constexpr float kRaisedDoorScaleY = 1.28f;
constexpr float kSnoreDelay = 0.5f;
constexpr float kAdCheckEvery = 2.0f;
// The bedroom lamp: on at 0.5, off at 0; the bed looks lit from 0.2 up and is dimmed to 112/255
// below.
constexpr float kLampOn = 0.5f;
constexpr float kLampLit = 0.2f;
constexpr float kBedDimmed = 112.0f / 255.0f;
// In the dark the sun through the window keeps this share of its light, and the room's pictures
// are dimmed as the bed is.
constexpr float kDarkSun = 0.3f;
// Where the pet stands when the light comes on, facing the child.
constexpr glm::vec3 kLightOnPlace{-0.33f, -2.45f, 2.74f};
constexpr glm::vec3 kLightOnEuler{0.0f, 180.0f, 0.0f};

const std::string& sceneName() { return ph::Engine::get().scenes().activeSceneName(); }

// Gives nullptr both when the lamp object is gone and when it has no light, so callers test one
// result.
ph::Light* lightOf(const ph::Handle<ph::GameObject>& lamp) {
    ph::GameObject* o = lamp.get();
    return o ? o->getComponent<ph::Light>() : nullptr;
}

// A state button's four sprites: `shown` for normal, hover and disabled, `pressed` while held.
void setButtonSprites(ph::SpriteWidget* widget, const std::string& shown, const std::string& pressed) {
    if (!widget) return;
    if (auto* b = widget->gameObject().getComponent<ph::Button>()) {
        b->normalSprite = shown;
        b->hoverSprite = shown;
        b->pressedSprite = pressed;
        b->disabledSprite = shown;
    }
}

// The bedroom's music plays from a source on the main camera, apart from the source on this object
// that plays the snoring.
ph::AudioSource* bedroomMusic() {
    ph::Camera* camera = ph::Camera::main();
    return camera ? camera->gameObject().getComponent<ph::AudioSource>() : nullptr;
}

}  // namespace

// Sets the widget's current picture as well as the button's normal, hover and disabled sprites, so
// the mark survives a change of button state. The pressed sprite is left as it was.
void markRoomButton(ph::SpriteWidget& button, const std::string& sprite) {
    button.sprite = sprite;
    if (auto* b = button.gameObject().getComponent<ph::Button>()) {
        b->normalSprite = sprite;
        b->hoverSprite = sprite;
        b->disabledSprite = sprite;
    }
}

void RoomUIManager::fields(ph::Fields& f) {
    f("mainRoomSrpite", mainRoomSrpite)("gymSprite", gymSprite)("looSprite", looSprite);
    f("bedRoomSprite", bedRoomSprite)("playGroundSprite", playGroundSprite)("soundSprite", soundSprite);
    f("lightSprite", lightSprite)("freeCoins", freeCoins)("playgroundLock", playgroundLock)("gymLock", gymLock);
    f("popUpPanel", popUpPanel)("loaderPanel", loaderPanel)("gymCost", gymCost)("playgroundCost", playgroundCost);
    f("roomLight", roomLight)("coinsGeneratedViaMiniGames", coinsGeneratedViaMiniGames);
    f("bedBack", bedBack)("bedfront", bedfront);
}

// The delayed calls in this class use these strings ("checkads", "SnoreSound", "AllowAfterASec"),
// so a renamed entry must be renamed in its invoke, invokeRepeating and cancelInvoke calls too.
void RoomUIManager::methods(ph::MethodTable& m) {
    navigationMethods(m);
    m.add("BedroomPosition", &RoomUIManager::BedroomPosition)
        .add("SnoreSound", &RoomUIManager::SnoreSound)
        .add("StopSnoring", &RoomUIManager::StopSnoring)
        .add("checkads", &RoomUIManager::checkads)
        .add("TweenCompleted", &RoomUIManager::TweenCompleted)
        .add("LightOnOff", &RoomUIManager::LightOnOff)
        .add("ChangeLightSprites", &RoomUIManager::ChangeLightSprites)
        .add("Sound", &RoomUIManager::Sound)
        .add("SoundButtonSprites", &RoomUIManager::SoundButtonSprites);
}

void RoomUIManager::start() {
    // The first check comes with no delay, then one every 2 seconds, which keeps the answer
    // BuyRoom reads from rewardavailable recent.
    invokeRepeating("checkads", 0.0f, kAdCheckEvery);
    if (remoteAds* ads = remoteAds::Instance()) ads->showBannerr();
    LoaderPanel::asyncLoad = false;

    ph::Settings& settings = ph::Settings::get();
    // Having the key at all counts as owned; its value is not read. BuyRoom writes it, and the
    // lock picture is then hidden again at each start.
    if (settings.hasKey(keys::Gym))
        if (ph::GameObject* lock = gymLock.get()) lock->setActive(false);
    if (settings.hasKey(keys::PlayGround))
        if (ph::GameObject* lock = playgroundLock.get()) lock->setActive(false);

    // The one number read here goes to both createPet and placePet, so the pet and the adjustments
    // made for it belong together.
    const int32_t number = Characters::takeStoredCharacter();
    createPet(number);
    ph::GameObject* pet = myCharacter.get();
    auto* profile = pet ? pet->getComponent<DetectActions>() : nullptr;
    // In the bedroom the pet starts asleep. LightOnOff and Sound later test for this same "Sleep"
    // clip to tell whether it still is.
    if (pet && sceneName() == "BedRoom") {
        if (auto* clips = pet->getComponent<ph::ClipPlayer>()) clips->play("Sleep");
        if (profile)
            if (ph::GameObject* towel = profile->myTowel.get()) towel->setActive(false);
    }
    AnimationHandler* room = AnimationHandler::_instance.get();
    if (room) {
        // Set even when no pet was made, so the handler then holds null and not a pet from before.
        // This comes before placePet, which starts the bedroom's sounds and writes further
        // positions into the handler.
        room->myCharacter = pet;
        room->myCharacterDetectActions = profile;
    }
    placePet(number);
    if (room) room->RemoveExtraButtons();
    // Coins brought back from a mini game are announced only if there is at least one.
    if (GameManager::coinsGenerated >= 1) showEarnedCoins();
}

// Fills myCharacter from the template that belongs to the number. It stays empty for an unknown
// number, so code that uses the pet has to check for null.
void RoomUIManager::createPet(int32_t number) {
    const std::optional<std::string> templateName = Characters::roomTemplate(number);
    if (!templateName) {
        // Only a settings file written from outside holds such a number: the room stays empty.
        ph::Engine::get().log().debug("RoomUIManager: no pet for character number " + std::to_string(number));
        return;
    }
    myCharacter = ph::Engine::get().scenes().instantiate(*templateName);
}

// Picks the set-up by the active scene's name: the pet's place, the red sprite on that room's own
// button, and extras such as the bathroom door. A scene not named here is left as it is. The
// buttons are marked even when there is no pet.
void RoomUIManager::placePet(int32_t number) {
    ph::GameObject* pet = myCharacter.get();
    AnimationHandler* room = AnimationHandler::_instance.get();
    const std::string& scene = sceneName();
    if (scene == "MainRoom") {
        if (ph::SpriteWidget* button = mainRoomSrpite.get()) markRoomButton(*button, "mainroom-icon");
    } else if (scene == "BathRoom") {
        if (pet) {
            pet->transform().setPosition(kBathroomPlace);
            // The handler gets the position after the move, so what it stores is the pet's real
            // standing place in this room.
            if (room) room->characterGeneralPosInBathRoom = pet->transform().position();
        }
        if (ph::SpriteWidget* button = looSprite.get()) markRoomButton(*button, "bathroom-red-btn");
        const bool tallPet = number == Characters::Dog || number == Characters::Owl || number == Characters::Turtle;
        // Applies to the dog, the owl and the turtle. For the cat, or when the room has no door
        // object, the door keeps its authored height and scale.
        if (ph::GameObject* doorObject = room ? room->door.get() : nullptr; tallPet && doorObject) {
            ph::Transform& t = doorObject->transform();
            // Only y is replaced: the door keeps its x and z, and below likewise its width and
            // depth. The position is in world space, the scale is local.
            glm::vec3 p = t.position();
            p.y = kRaisedDoorY;
            t.setPosition(p);
            glm::vec3 s = t.localScale();
            s.y = kRaisedDoorScaleY;
            t.setLocalScale(s);
            // Let go, the door glides back to where it now stands.
            if (auto* motion = doorObject->getComponent<ObjectMotion>()) motion->myOriginalPos = t.position();
        }
    } else if (scene == "BedRoom") {
        // This does more than place the pet: it also starts the music, if sound is on, and the
        // delayed snoring.
        BedroomPosition();
        if (ph::SpriteWidget* button = bedRoomSprite.get()) markRoomButton(*button, "bedroom-red-btn");
        if (ph::SpriteWidget* light = lightSprite.get()) light->gameObject().setActive(true);
    } else if (scene == "PlayGround") {
        if (pet) {
            pet->transform().setPosition(kPlaygroundPlace);
            pet->transform().setLocalScale(glm::vec3(kPlaygroundScale));
            // As in the bathroom, recorded once the pet stands in its final place.
            if (room) room->characterPosInPlayground = pet->transform().position();
        }
        if (ph::SpriteWidget* button = playGroundSprite.get()) markRoomButton(*button, "playground-red-btn");
    } else if (scene == "Gym") {
        if (pet) pet->transform().setPosition(kGymPlace);
        if (ph::SpriteWidget* button = gymSprite.get()) markRoomButton(*button, "gym-red-btn");
    }
}

// Shows the badge with the number of coins earned, aims its flight at the free coins button and
// has it destroyed when the flight ends. Without a badge it returns early and the count stays as
// it is.
void RoomUIManager::showEarnedCoins() {
    ph::GameObject* badge = coinsGeneratedViaMiniGames.get();
    if (!badge) return;
    badge->setActive(true);
    auto* flight = badge->getComponent<ph::TweenPosition>();
    // The target is read from the button at run time, so the flight follows the layout of the
    // room.
    if (flight)
        if (ph::SpriteWidget* coins = freeCoins.get()) flight->to = coins->transform().localPosition();
    if (auto* label = badge->getComponentInChildren<ph::Label>(true))
        label->text = std::to_string(GameManager::coinsGenerated);
    // Cleared once the label has its text, so the next room to start does not announce the same
    // coins again.
    GameManager::coinsGenerated = 0;
    if (flight) flight->onFinished.add([this] { TweenCompleted(); }, this);
}

// Lays the pet in bed at the place for the current character, starts the camera's music if sound
// is on, and schedules the snoring.
void RoomUIManager::BedroomPosition() {
    if (ph::GameObject* pet = myCharacter.get()) AnimationHandler::placeInBed(*pet, Characters::current);
    if (SoundSetting::playsSound())
        if (ph::Camera* camera = ph::Camera::main())
            if (auto* music = camera->gameObject().getComponent<ph::AudioSource>()) music->play();
    // Always scheduled, even with sound off, because SnoreSound checks the setting itself when it
    // fires.
    invoke("SnoreSound", kSnoreDelay);
}

void RoomUIManager::SnoreSound() {
    // Asked here and not only by the callers, since the player may switch the sound off during the
    // half second before this runs.
    if (!SoundSetting::playsSound()) return;
    auto* source = gameObject().getComponent<ph::AudioSource>();
    InGameSoundManager* sounds = InGameSoundManager::_instance.get();
    if (!source || !sounds) return;
    source->setClip(sounds->snoring);
    // One clip is repeated until StopSnoring, or until something else takes over the source.
    source->setLoop(true);
    source->play();
}

// Handles both stages of the snoring: the cancel catches a call still waiting out its 0.5 seconds,
// and the stop below ends a clip that is already playing.
void RoomUIManager::StopSnoring() {
    cancelInvoke("SnoreSound");
    auto* source = gameObject().getComponent<ph::AudioSource>();
    InGameSoundManager* sounds = InGameSoundManager::_instance.get();
    // Only the snoring goes: the same source may be playing something else by now.
    if (source && sounds && source->clip() == sounds->snoring) source->stop();
}

void RoomUIManager::checkads() {
    if (remoteAds* ads = remoteAds::Instance()) ads->checkvideo();
}

void RoomUIManager::TweenCompleted() {
    if (ph::GameObject* badge = coinsGeneratedViaMiniGames.get()) ph::Engine::get().world().destroy(*badge);
}

// ---- The light and sound buttons

void RoomUIManager::LightOnOff() {
    // The lamp's intensity is itself the on/off state: above or below 0 means on, so this press
    // turns it off and sends the pet to sleep. At 0, or with no lamp, the press takes the other
    // branch, which wakes the pet and sets the lamp to 0.5.
    ph::Light* light = lightOf(roomLight);
    AnimationHandler* room = AnimationHandler::_instance.get();
    ph::GameObject* pet = room ? room->myCharacter.get() : nullptr;
    DetectActions* petActions = room ? room->myCharacterDetectActions.get() : nullptr;
    if (light && light->intensity != 0.0f) {
        light->intensity = 0.0f;
        if (petActions) petActions->MakeItSleep();
    } else {
        if (pet) {
            pet->transform().setPosition(kLightOnPlace);
            pet->transform().setEulerAngles(kLightOnEuler);
        }
        if (light) light->intensity = kLampOn;
        setButtonSprites(lightSprite.get(), "light-on", "light-off");
        auto* clips = pet ? pet->getComponent<ph::ClipPlayer>() : nullptr;
        if (petActions) {
            // Comes after the pet was moved and turned above, so anything standAwakeInBed sets
            // takes the place of those values. It is skipped for a pet that is not in its "Sleep"
            // clip.
            if (clips && clips->isPlaying("Sleep")) petActions->standAwakeInBed();
            petActions->CancelSleepInvoke();
            petActions->CallMakeItSleep();
        }
    }
    // Runs last in both branches because it reads the new intensity to choose the sprites and
    // tints.
    ChangeLightSprites();
}

// Brings the button, the bed and the rest of the room in line with the lamp without changing the
// lamp. An intensity of 0.5 passes the 0.2 limit and counts as lit; 0 does not, and a missing lamp
// counts as dark.
void RoomUIManager::ChangeLightSprites() {
    ph::Light* light = lightOf(roomLight);
    const bool lit = light && light->intensity >= kLampLit;
    // The pressed sprite is the one for the opposite state, so holding the button previews what
    // the press will bring.
    if (lit) setButtonSprites(lightSprite.get(), "light-on", "light-off");
    else setButtonSprites(lightSprite.get(), "light-off", "light-on");
    // The tint is about 0.44 in the dark. It is written straight to the bed, so whatever colour
    // the bed had is replaced by plain grey or white.
    const float tint = lit ? 1.0f : kBedDimmed;
    for (const ph::Handle<ph::SpriteRenderer>& bed : {bedBack, bedfront})
        if (ph::SpriteRenderer* r = bed.get()) r->color = ph::Color{tint, tint, tint, 1.0f};
    dimBedroom(lit);
}

// Dims or restores the sun and the pictures in the bedroom. Each result is worked out from a
// remembered lit value and not from the present one, so repeated calls in the same state do not
// darken the room further.
void RoomUIManager::dimBedroom(bool lit) {
    if (sceneName() != "BedRoom") return;
    ph::World& world = ph::Engine::get().world();
    if (ph::GameObject* sun = world.findByPath("Sun"))
        if (auto* light = sun->getComponent<ph::Light>()) {
            // Remembered on the first call only, before the light is changed. A sun of 1.0 goes to
            // 0.3 in the dark and back to exactly 1.0 when lit.
            if (!sunIntensity) sunIntensity = light->intensity;
            light->intensity = lit ? *sunIntensity : *sunIntensity * kDarkSun;
        }
    const float tint = lit ? 1.0f : kBedDimmed;
    for (ph::SpriteRenderer* r : world.findComponents<ph::SpriteRenderer>(true)) {
        // The bed has its own tint; the stars (the toys' stars, the wall's) shine in the dark.
        if (r == bedBack.get() || r == bedfront.get()) continue;
        if (r->gameObject().name().find("Star") != std::string::npos) continue;
        // Colours are remembered by object id and not by pointer, so the list never reaches into a
        // renderer that has since been destroyed.
        auto known = std::find_if(litTints.begin(), litTints.end(), [r](const auto& t) { return t.first == r->id(); });
        // A renderer met for the first time has its present colour stored as the lit one. That has
        // to happen before the tint is applied, or the dimmed colour would be taken for the
        // original.
        if (known == litTints.end()) known = litTints.insert(litTints.end(), {r->id(), r->color});
        const ph::Color authored = known->second;
        // A red of 0.8 shows as about 0.35 in the dark and as 0.8 again when lit. Alpha is passed
        // through, so fading pictures keep their transparency.
        r->color = ph::Color{authored.r * tint, authored.g * tint, authored.b * tint, authored.a};
    }
}

void RoomUIManager::Sound() {
    AnimationHandler* room = AnimationHandler::_instance.get();
    ph::AudioSource* effects = room ? room->soundSource() : nullptr;
    const std::string& scene = sceneName();
    // The switch is flipped before anything else is updated, because SnoreSound and
    // SoundButtonSprites below read the setting again and must see its new value.
    const bool nowOn = SoundSetting::toggle() == 1;
    const float volume = nowOn ? 1.0f : 0.0f;
    if (effects) effects->setVolume(volume);
    if (scene == "BedRoom") {
        if (nowOn) {
            ph::GameObject* pet = room ? room->myCharacter.get() : nullptr;
            auto* clips = pet ? pet->getComponent<ph::ClipPlayer>() : nullptr;
            // Snoring comes back only if the pet is still asleep; a pet that has been woken stays
            // quiet.
            if (clips && clips->isPlaying("Sleep")) SnoreSound();
        }
        // Switching off mutes the music through its volume and does not stop it. Switching on
        // restores the volume and also calls play, which is needed when the room was entered with
        // sound off and the music never started.
        if (ph::AudioSource* music = bedroomMusic()) {
            music->setVolume(volume);
            if (nowOn) music->play();
        }
    }
    // The television tune exists only in the main room, and its volume follows the switch just as
    // the effects do.
    if (scene == "MainRoom")
        if (TvAlphabets* tv = TvAlphabets::instance.get())
            if (ph::AudioSource* tune = tv->runSound()) tune->setVolume(volume);
    SoundButtonSprites();
}

// Draws the button from the stored setting. The pressed sprite is the opposite picture, as on the
// light button.
void RoomUIManager::SoundButtonSprites() {
    const bool on = SoundSetting::showsOn();
    const std::string shown = on ? "volume-btn" : "mute-btn";
    const std::string pressed = on ? "mute-btn" : "volume-btn";
    // The widget's own sprite is set too, so the picture changes at once and does not wait for the
    // button's next change of state.
    if (ph::SpriteWidget* widget = soundSprite.get()) widget->sprite = shown;
    setButtonSprites(soundSprite.get(), shown, pressed);
}

// ---- Navigation between the rooms, buying rooms, the coins panel.

namespace {

// The amount is also written out in kVideoCoinsAdded, so the two must be changed together.
constexpr int32_t kVideoReward = 30;
// The video offer's OK repeats the purchase for this long, so that the tap that answered the
// question cannot start a video by landing twice.
constexpr float kVideoOfferDelay = 1.0f;

const char* const kPurchased = "Room Purchased Successfully..!";
const char* const kOfferVideo = "Not Enough Coins. Do you want to add more coins by watching a video?";
const char* const kNotEnough = "You do not have enough coins to buy the room!";
const char* const kVideoCoinsAdded = "30 Coins added..!";

// Lifts the handler's hold on the pet's actions. The room buttons call it once they have asked for
// the new level.
void letPetAct() {
    if (AnimationHandler* room = AnimationHandler::_instance.get()) room->suspendActions = false;
}

void showInterstitial() {
    if (remoteAds* ads = remoteAds::Instance()) ads->showInterr();
}

}  // namespace

// Registers the navigation and purchase methods; methods calls it, so both groups end up in the
// same table.
void RoomUIManager::navigationMethods(ph::MethodTable& m) {
    m.add("Back", &RoomUIManager::Back)
        .add("MainRoom", &RoomUIManager::MainRoom)
        .add("BathRoom", &RoomUIManager::BathRoom)
        .add("BedRoom", &RoomUIManager::BedRoom)
        .add("Gym", &RoomUIManager::Gym)
        .add("PlayRoom", &RoomUIManager::PlayRoom)
        .add("MiniGames", &RoomUIManager::MiniGames)
        .add("GetCoins", &RoomUIManager::GetCoins)
        .add("BuyRoom", &RoomUIManager::BuyRoom)
        .add("AllowAfterASec", &RoomUIManager::AllowAfterASec)
        .add("WatchVideo", &RoomUIManager::WatchVideo);
}

void RoomUIManager::update() {
    // The room UI runs before the panels under it, so a back key that closes the popup this
    // frame still finds its flag up here and does not leave the room.
    if (ph::Input::backKeyDown() && Guards::roomBackKey()) Back();
}

// The guard is asked here as well as in update, because the on-screen button reaches this method
// without passing through the back key check.
void RoomUIManager::Back() {
    if (Guards::roomButtons()) LoadLevel("MainScene");
}

// The pattern for the room buttons: a refusal from the guard ends the press with no effect,
// otherwise the level is requested and the pet released. This room is free and shows no advert on
// the way.
void RoomUIManager::MainRoom() {
    if (!Guards::roomButtons()) return;
    LoadLevel("MainRoom");
    letPetAct();
}

void RoomUIManager::BathRoom() {
    if (!Guards::roomButtons()) return;
    // The advert is requested before the load begins. It has no say in the outcome: without an ads
    // service the room loads all the same.
    showInterstitial();
    LoadLevel("BathRoom");
    letPetAct();
}

void RoomUIManager::BedRoom() {
    if (!Guards::roomButtons()) return;
    showInterstitial();
    LoadLevel("BedRoom");
    letPetAct();
}

void RoomUIManager::Gym() {
    if (!Guards::roomButtons()) return;
    // Without the settings key the press turns into an offer to buy, and the room is not loaded.
    // After buying, the player has to press the button again to go in.
    if (!ph::Settings::get().hasKey(keys::Gym)) {
        askToBuy(keys::Gym, gymCost);
        return;
    }
    LoadLevel("Gym");
    letPetAct();
}

void RoomUIManager::PlayRoom() {
    if (!Guards::roomButtons()) return;
    // The same ownership test as for the gym, with its own key and price. The advert comes after
    // it, so a player who is only being asked to buy does not see one.
    if (!ph::Settings::get().hasKey(keys::PlayGround)) {
        askToBuy(keys::PlayGround, playgroundCost);
        return;
    }
    showInterstitial();
    LoadLevel("PlayGround");
    letPetAct();
}

void RoomUIManager::MiniGames() {
    // Taken from the scene as the load begins: the mini game comes back here.
    RoomState::previousLoadedLevel = sceneName();
    LoadLevel("FairyGame");
}

void RoomUIManager::GetCoins() {
    if (!Guards::roomButtons()) return;
    AnimationHandler* room = AnimationHandler::_instance.get();
    ph::GameObject* mainPanel = room ? room->mainScreenPanel.get() : nullptr;
    // Checking the panel also covers a missing handler, so room is known to be valid further down.
    if (!mainPanel) return;  // a room without its button panel has nowhere to put the coins panel
    ph::GameObject* panel = ph::Engine::get().scenes().instantiate("GetCoins");
    if (!panel) return;
    // The new panel becomes a sibling of the button panel and not its child; as a child it would
    // be hidden with it below.
    panel->setParent(mainPanel->parent(), false);
    panel->transform().setLocalScale(glm::vec3(1.0f));
    room->coinsPanelActive = true;
    // Hidden only after the coins panel exists, so if the template fails to load the player keeps
    // the room buttons.
    mainPanel->setActive(false);
}

// Runs when the player presses OK on the offer made by askToBuy. It settles the room named in
// roomClicked: the purchase goes through, a video is offered, or the player is told the coins are
// missing.
void RoomUIManager::BuyRoom() {
    // The question is closed first, since each outcome below opens the same popup again with its
    // own text.
    if (ph::GameObject* panel = popUpPanel.get()) panel->setActive(false);
    int32_t price = 0;
    ph::Handle<ph::GameObject> lock;
    if (roomClicked == keys::Gym) {
        price = gymCost;
        lock = gymLock;
    } else if (roomClicked == keys::PlayGround) {
        price = playgroundCost;
        lock = playgroundLock;
    } else {
        // No known room was asked for, so there is no price to charge and nothing is bought.
        return;
    }
    if (Coins::balance() > price) {
        Coins::add(-int64_t{price});
        // roomClicked is itself the settings key, so this one write is what later opens the room
        // and keeps its lock hidden.
        ph::Settings::get().setInt(roomClicked, 1);
        ActivatePopup(kPurchased, false);
        // Hides the lock at once; start would otherwise do so only the next time a room is loaded.
        if (ph::GameObject* icon = lock.get()) icon->setActive(false);
        return;
    }
    remoteAds* ads = remoteAds::Instance();
    if (ads && ads->rewardavailable) {
        // Until the delay is over, OK is still bound to BuyRoom and WatchVideo refuses to run, so
        // an early tap just comes back here and starts the second anew.
        allowaftersec = false;
        // An offer repeated within its first second gets its own full second.
        cancelInvoke("AllowAfterASec");
        invoke("AllowAfterASec", kVideoOfferDelay);
        ActivatePopup(kOfferVideo, true);
    } else {
        ActivatePopup(kNotEnough, false);
    }
}

// Ends the waiting time: it raises the flag WatchVideo checks and moves the OK button from BuyRoom
// to WatchVideo.
void RoomUIManager::AllowAfterASec() {
    allowaftersec = true;
    bindOk(&RoomUIManager::WatchVideo);
}

void RoomUIManager::WatchVideo() {
    if (!allowaftersec) return;
    // The offer stays up: without a video ready nothing happens at all.
    if (remoteAds* ads = remoteAds::Instance())
        ads->ShowRewardedAdd([self = ph::Handle<RoomUIManager>(this)](bool rewarded) {
            // The result arrives later, when this component may already be gone with its scene.
            // The handle then gives null and the result is dropped; a captured raw pointer would
            // dangle.
            if (RoomUIManager* ui = self.get()) ui->grantVideoCoins(rewarded);
        });
}

// Passes the text and the choice of buttons on to the panel. In a room without a popup panel
// nothing is shown and the callers carry on.
void RoomUIManager::ActivatePopup(const std::string& myText, bool okCancelTrue) {
    if (PopupPanel* panel = popup()) panel->ActivatePopup(myText, okCancelTrue);
}

// The load runs as a routine on this component, with the loader panel given to it.
void RoomUIManager::LoadLevel(const char* name) { startRoutine(LoadALevel(loaderPanel, name)); }

// Opens the question and prepares its answer. OK has to be bound again each time, because an
// earlier video offer may have left it on WatchVideo.
void RoomUIManager::askToBuy(const char* room, int32_t price) {
    ActivatePopup("Do you want to buy the room for " + std::to_string(price) + " coins?", true);
    bindOk(&RoomUIManager::BuyRoom);
    // Kept for BuyRoom, which takes no arguments and finds the price and the lock by this key.
    roomClicked = room;
}

void RoomUIManager::bindOk(void (RoomUIManager::*method)()) {
    PopupPanel* panel = popup();
    ph::GameObject* ok = panel ? panel->okButton.get() : nullptr;
    auto* button = ok ? ok->getComponent<ph::Button>() : nullptr;
    if (!button) return;
    // Old handlers are removed first, so one tap runs a single action; without this a tap could
    // both buy a room and start a video. If the panel or its button is missing, the method has
    // already returned and the old binding stands.
    button->onClick.clear();
    button->onClick.add([this, method] { (this->*method)(); }, this);
}

// A video that was not rewarded changes nothing. Otherwise the coins are added and the popup
// confirms it; the room itself is not bought, so the player has to ask for it again.
void RoomUIManager::grantVideoCoins(bool rewarded) {
    if (!rewarded) return;
    Coins::add(kVideoReward);
    ActivatePopup(kVideoCoinsAdded, false);
}

// Looked up on each call and not stored, so a panel that has been destroyed gives nullptr.
PopupPanel* RoomUIManager::popup() const {
    ph::GameObject* panel = popUpPanel.get();
    return panel ? panel->getComponent<PopupPanel>() : nullptr;
}

}  // namespace game
