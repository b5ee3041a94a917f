/*
 * Plays a room object's tap sound and then branches on its authored fields: a cupboard toggles its
 * door and toy and goes no further, while other objects try to bounce and, if tied to a lamp, give
 * way to their star. The bounce is ended by a delayed call by name, which is why StopBounce is
 * registered in methods. The star path goes through AnimationHandler to the current pet's
 * DetectActions, so the wake-up is the pet's own.
 */
#include "activities/ExtraInteractions.h"

#include "activities/AnimationHandler.h"
#include "activities/DetectActions.h"
#include "activities/RoomLights.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/widgets/TweenPosition.h"
#include "shell/Guards.h"
#include "shell/SoundSetting.h"

namespace game {

namespace {

// The cupboard door's travel in its own local units; the door hangs under a scaled rail, which
// turns this into a drop a child sees at room scale.
constexpr float kCupboardTravel = 0.12f;
constexpr float kBounceSeconds = 1.99f;
constexpr float kLampLit = 0.5f;

void playIfSoundOn(ph::GameObject* object) {
    if (!object || !SoundSetting::playsSound()) return;
    if (auto* source = object->getComponent<ph::AudioSource>()) source->play();
}

void moveLocalY(ph::Transform& t, float by) {
    glm::vec3 p = t.localPosition();
    p.y += by;
    t.setLocalPosition(p);
}

}  // namespace

void ExtraInteractions::fields(ph::Fields& f) {
    f("isCupboard", isCupboard)("myParticles", myParticles)("myToy", myToy)("myTween", myTween);
    f("roomLight", roomLight)("myStar", myStar);
}

void ExtraInteractions::methods(ph::MethodTable& m) { m.add("StopBounce", &ExtraInteractions::StopBounce); }

void ExtraInteractions::onMouseDown() {
    if (!Guards::roomObjectTap()) return;
    playIfSoundOn(&gameObject());
    if (isCupboard) {
        toggleCupboard();
        return;
    }
    bounce();
    if (roomLight) turnIntoStar();
}

// The door moves by an offset, not to a fixed place, so isCupboardOut must flip with each move: a
// door at local y 1.00 drops to 0.88 and returns to 1.00, but two drops in a row would leave it at
// 0.76.
void ExtraInteractions::toggleCupboard() {
    if (isCupboardOut) {
        moveLocalY(transform(), kCupboardTravel);
        isCupboardOut = false;
        if (ph::GameObject* toy = myToy.get()) toy->setActive(false);
        return;
    }
    isCupboardOut = true;
    moveLocalY(transform(), -kCupboardTravel);
    if (ph::ParticleSystem* puff = myParticles.get()) puff->play();
    if (ph::GameObject* toy = myToy.get()) {
        toy->setActive(true);
        playIfSoundOn(toy);
    }
}

void ExtraInteractions::bounce() {
    ph::TweenPosition* tween = myTween.get();
    // An enabled tween marks a bounce in progress, so no second StopBounce is queued.
    if (!tween || tween->enabled()) return;
    tween->setEnabled(true);
    invoke("StopBounce", kBounceSeconds);
}

void ExtraInteractions::StopBounce() {
    if (ph::TweenPosition* tween = myTween.get()) tween->rewind();
}

void ExtraInteractions::turnIntoStar() {
    wakeSleepingPet();
    ph::Light* light = roomLight ? roomLight->getComponent<ph::Light>() : nullptr;
    // MakeItSleep darkens the lamp by writing exactly 0, which this equality test relies on. The
    // sprites are changed after the new intensity is written, the same order as there.
    if (light && light->intensity == 0.0f) {
        light->intensity = kLampLit;
        if (RoomLights* lights = RoomLights::ofRoom()) lights->ChangeLightSprites();
    }
    ph::Engine::get().world().destroy(gameObject());
    if (ph::GameObject* star = myStar.get()) {
        star->setActive(true);
        playIfSoundOn(star);
    }
}

void ExtraInteractions::wakeSleepingPet() {
    AnimationHandler* room = AnimationHandler::_instance.get();
    ph::GameObject* pet = room ? room->myCharacter.get() : nullptr;
    auto* clips = pet ? pet->getComponent<ph::ClipPlayer>() : nullptr;
    if (!clips || !clips->isPlaying("Sleep")) return;
    DetectActions* petActions = room->myCharacterDetectActions.get();
    if (!petActions) return;
    // The same wake-up as a head tap in bed: the awake clip and pose, no "z"s, no snoring.
    petActions->standAwakeInBed();
    // Waking alone sets no timer, so the return to sleep is requested separately.
    petActions->CallMakeItSleep();
}

}  // namespace game
