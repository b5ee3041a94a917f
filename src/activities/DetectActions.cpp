#include "activities/DetectActions.h"

#include <glm/geometric.hpp>

#include "activities/AnimationHandler.h"
#include "activities/RoomLights.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "shell/Characters.h"
#include "shell/Guards.h"
#include "shell/InGameSoundManager.h"
#include "shell/SoundSetting.h"
#include "util/Utility.h"

namespace game {

namespace {

// Every pet's stars sit at the same place relative to its feet: the pets are all about 7 tall.
constexpr float kStarsHeight = 7.0f;
constexpr float kStarsX = 0.2f;
constexpr float kStarsZ = -2.0f;

// The body parts' colliders are on this layer.
constexpr int kBodyPartsLayer = 8;
constexpr float kRayLength = 100.0f;
// A swipe slaps only when it has come further than this from its start (screen pixels).
constexpr float kSlapSwipe = 70.0f;
// Every third head hit in a row knocks the pet over.
constexpr int32_t kHitsToFall = 3;
constexpr float kQuickHitSpeed = 2.5f;
constexpr float kSlapSpeed = 5.5f;
constexpr float kTickleSeconds = 1.3f;
// The stars come when the knocked-over pet hits the floor, a quarter into the clip.
constexpr float kStarsAt = 0.25f;
constexpr float kFallAsleepAgain = 3.0f;

// Body-part collider names, as in the pet models.
const std::string kHead = "Bip01 Head";
const std::string kBelly = "Bip01 Spine1";
const std::string kLeftEar = "Bip01 L Ear 1";
const std::string kRightEar = "Bip01 R Ear 1";
const std::string kLeftEye = "Eye Left";
const std::string kRightEye = "Eye Right";

bool inBedroom() { return ph::Engine::get().scenes().activeSceneName() == "BedRoom"; }

AnimationHandler* room() { return AnimationHandler::_instance.get(); }

// The clip the dog stands awake with differs from the other pets'.
const char* awakeClip() { return Characters::current == Characters::Dog ? "Idle2" : "Idle"; }

ph::ParticleSystem* particlesOf(ph::GameObject* stars) {
    return stars ? stars->getComponentInChildren<ph::ParticleSystem>(true) : nullptr;
}

}  // namespace

void DetectActions::fields(ph::Fields& f) {
    f("tickleAnim", tickleAnim)("hitAnim", hitAnim)("fartAnim", fartAnim);
    f("slapAnimLeft", slapAnimLeft)("slapAnimRight", slapAnimRight)("hitCompleteAnim", hitCompleteAnim);
    f("towelAnim", towelAnim)("myPoitionInLoo", myPoitionInLoo)("myScaleInLoo", myScaleInLoo);
    f("myPosAwakeInBed", myPosAwakeInBed)("myRotAwakeInBed", myRotAwakeInBed)("myTowel", myTowel);
}

void DetectActions::methods(ph::MethodTable& m) {
    m.add("StarsPos", &DetectActions::StarsPos)
        .add("StopStar", &DetectActions::StopStar)
        .add("MakeItSleep", &DetectActions::MakeItSleep)
        .add("CallMakeItSleep", &DetectActions::CallMakeItSleep)
        .add("CancelSleepInvoke", &DetectActions::CancelSleepInvoke)
        .add("ShowStars", &DetectActions::ShowStars);
}

void DetectActions::start() {
    layerMask = 1u << kBodyPartsLayer;
}

// ---- Touch handling

void DetectActions::update() {
    const bool down = ph::Input::getMouseButtonDown(0);
    const bool held = ph::Input::getMouseButton(0);
    const bool up = ph::Input::getMouseButtonUp(0);
    if (!(down || held || up)) return;
    // A press on a tool or room object is that object's, up to and including its release.
    if (ph::Input::get().pressTakenByObject()) return;

    const glm::vec3 pointer(ph::Input::mousePosition(), 0.0f);
    // The guards, and the suspension while an activity plays, which a press in the bedroom
    // ignores so that the sleeping pet can be woken.
    if (down && Guards::petGesture(inBedroom())) {
        const ph::RaycastHit hit = Utility::GetHit(pointer, kRayLength, layerMask);
        if (!hit) {
            initialPos = glm::vec2(pointer);
            return;
        }
        onPress(hit);
        return;
    }
    // A press refused above falls through to the drag, where the same guards stop it too.
    if ((held || up) && Guards::petGesture(false)) {
        finalPos = glm::vec2(pointer);
        const ph::RaycastHit hit = Utility::GetHit(pointer, kRayLength, layerMask);
        if (hit) trySlap(hit, held);
    }
}

void DetectActions::onPress(const ph::RaycastHit& hit) {
    const std::string& part = hit.collider->gameObject().name();
    AnimationHandler* handler = room();
    if (part == kHead) {
        if (!inBedroom()) {
            hitHead();
        } else if (auto* clips = gameObject().getComponent<ph::ClipPlayer>(); clips && clips->isPlaying("Sleep")) {
            wakeInBed();
        }
    } else if (part == kBelly && handler) {
        handler->PlayAnim(tickleAnim.name(), kTickleSeconds, 1.0f);
        handler->ribhit();
        if (InGameSoundManager* sounds = InGameSoundManager::_instance.get()) playEffect(sounds->tickling);
    }
}

void DetectActions::hitHead() {
    AnimationHandler* handler = room();
    if (!handler) return;
    ++handler->consecutiveHitCount;
    handler->ribhit();
    if (handler->consecutiveHitCount >= kHitsToFall) {
        handler->PlayAnim(hitCompleteAnim.name(), hitCompleteAnim.length(), 1.0f);
        handler->fall();
        invoke("ShowStars", kStarsAt * hitCompleteAnim.length());
        handler->consecutiveHitCount = 0;
    } else {
        handler->PlayAnim(hitAnim.name(), hitAnim.length() / kQuickHitSpeed, kQuickHitSpeed);
    }
    if (InGameSoundManager* sounds = InGameSoundManager::_instance.get()) playEffect(sounds->punch);
}

void DetectActions::trySlap(const ph::RaycastHit& hit, bool eyesCount) {
    if (glm::distance(initialPos, finalPos) <= kSlapSwipe) return;
    AnimationHandler* handler = room();
    if (!handler) return;
    const std::string& part = hit.collider->gameObject().name();
    const ph::ClipRef* clip = nullptr;
    // The left ear or eye is slapped by the right hand, and the other way round.
    if (part == kLeftEar || (eyesCount && part == kLeftEye)) clip = &slapAnimRight;
    else if (part == kRightEar || (eyesCount && part == kRightEye)) clip = &slapAnimLeft;
    if (!clip) return;
    handler->PlayAnim(clip->name(), clip->length() / kSlapSpeed, kSlapSpeed);
    handler->slapleft();
    initialPos = glm::vec2(0.0f);
    if (InGameSoundManager* sounds = InGameSoundManager::_instance.get()) playEffect(sounds->slap);
}

void DetectActions::playEffect(const ph::AudioClipPtr& clip) {
    if (!SoundSetting::playsSound()) return;
    AnimationHandler* handler = room();
    ph::AudioSource* source = handler ? handler->soundSource() : nullptr;
    if (!source || !clip) return;
    source->setClip(clip);
    source->play();
}

// ---- Sleep

void DetectActions::wakeInBed() {
    standAwakeInBed();
    invoke("MakeItSleep", kFallAsleepAgain);
}

void DetectActions::standAwakeInBed() {
    if (auto* clips = gameObject().getComponent<ph::ClipPlayer>()) clips->play(awakeClip());
    transform().setPosition(myPosAwakeInBed);
    transform().setLocalEulerAngles(myRotAwakeInBed);
    // Every wake-up comes through here (a head tap, the light, a room object): the room UI's
    // snoring loop goes with the controller's.
    if (RoomLights* lights = RoomLights::ofRoom()) lights->StopSnoring();
    AnimationHandler* handler = room();
    if (!handler) return;
    if (ph::ParticleSystem* z = handler->sleepParticles.get()) {
        z->stop();
        z->gameObject().setActive(false);
    }
    if (ph::AudioSource* source = handler->soundSource()) source->stop();
}

void DetectActions::MakeItSleep() {
    if (auto* clips = gameObject().getComponent<ph::ClipPlayer>()) clips->play("Sleep");
    AnimationHandler* handler = room();
    if (handler) {
        handler->BedroomPosition();
        if (ph::ParticleSystem* z = handler->sleepParticles.get()) {
            z->gameObject().setActive(true);
            z->play();
        }
    }
    if (RoomLights* lights = RoomLights::ofRoom()) {
        if (ph::GameObject* lamp = lights->lamp())
            if (auto* light = lamp->getComponent<ph::Light>()) light->intensity = 0.0f;
        lights->ChangeLightSprites();
    }
    ph::AudioSource* source = handler ? handler->soundSource() : nullptr;
    InGameSoundManager* sounds = InGameSoundManager::_instance.get();
    if (SoundSetting::playsSound() && source && sounds) {
        source->setLoop(true);
        source->setClip(sounds->snoring);
        source->play();
    }
}

void DetectActions::CallMakeItSleep() { invoke("MakeItSleep", kFallAsleepAgain); }

void DetectActions::CancelSleepInvoke() { cancelInvoke("MakeItSleep"); }

void DetectActions::ShowStars() {
    AnimationHandler* handler = room();
    ph::GameObject* pet = handler ? handler->myCharacter.get() : nullptr;
    auto* clips = pet ? pet->getComponent<ph::ClipPlayer>() : nullptr;
    if (!clips || !clips->isPlaying("Hit")) return;
    ph::GameObject* stars = headStars();
    if (!stars) return;
    StarsPos();
    if (ph::ParticleSystem* particles = particlesOf(stars)) particles->play();
    if (InGameSoundManager* sounds = InGameSoundManager::_instance.get()) playEffect(sounds->headhit);
}

void DetectActions::StarsPos() {
    ph::GameObject* stars = starParticles.get();
    if (!stars || !Characters::isValid(Characters::current)) return;
    const float feet = transform().position().y;
    stars->transform().setPosition({kStarsX, feet + kStarsHeight, kStarsZ});
}

void DetectActions::StopStar() {
    if (ph::ParticleSystem* particles = particlesOf(starParticles.get())) particles->stop();
}

ph::GameObject* DetectActions::headStars() {
    if (ph::GameObject* stars = starParticles.get()) return stars;
    ph::GameObject* stars = ph::Engine::get().scenes().instantiate("Headstars");
    if (!stars) return nullptr;
    stars->setParent(&gameObject(), true);
    starParticles = stars;
    return stars;
}

}  // namespace game
