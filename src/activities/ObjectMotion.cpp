/*
 * Lets the finger drag tools, a shower and a door, and applies their effects on the way. An
 * accepted press sets canMove and starts sounds and particles; drags move the object and let the
 * shower wash foam; the release ends the effects and, except for the brush, starts a glide back to
 * myOriginalPos. The foam comes from CharacterSoap's shared list, while AnimationHandler holds the
 * soap and toilet states that decide whether the door may call Loo.
 */
#include "activities/ObjectMotion.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "activities/AnimationHandler.h"
#include "activities/CharacterSoap.h"
#include "activities/DetectActions.h"
#include "activities/MySoap.h"
#include "activities/PaintBrush.h"
#include "activities/Paste.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenScale.h"
#include "shell/Characters.h"
#include "shell/Guards.h"
#include "shell/SoundSetting.h"

namespace game {

namespace {

// The glide runs under this name, so that a new grab can end the one still running.
const std::string kGlide = "MoveToPosition";

AnimationHandler* roomHandler() { return AnimationHandler::_instance.get(); }

// True while the handler's brush object is active in the scene; onMouseDown then refuses to grab
// any tool.
bool brushing() {
    AnimationHandler* handler = roomHandler();
    ph::GameObject* brush = handler ? handler->brush.get() : nullptr;
    return brush && brush->activeInHierarchy();
}

template <class T>
void removeComponent(ph::GameObject& o) {
    if (T* c = o.getComponent<T>()) ph::Engine::get().world().destroy(*c);
}

void destroyObject(const ph::Handle<ph::GameObject>& o) {
    if (ph::GameObject* obj = o.get()) ph::Engine::get().world().destroy(*obj);
}

}  // namespace

void ObjectMotion::fields(ph::Fields& f) {
    f("myOriginalPos", myOriginalPos)("isScrub", isScrub)("isBrush", isBrush)("isShower", isShower);
    f("showerAlpha", showerAlpha)("pipeAlpha", pipeAlpha)("isDoor", isDoor)("maxX", maxX)("minX", minX);
    f("starsAfterWash", starsAfterWash)("toothpasteParticles", toothpasteParticles)("waterSpray", waterSpray);
}

void ObjectMotion::methods(ph::MethodTable& m) { m.add("BrushingConstraints", &ObjectMotion::BrushingConstraints); }

// The start place is taken on creation, before any set-up of the room's first frame can move the
// tool; whoever moves it then (the door for the taller pets) sets the return place too.
void ObjectMotion::awake() { myOriginalPos = transform().position(); }

// ---- Touch

void ObjectMotion::onMouseDown() {
    if (!Guards::draggablePress()) return;
    // Cleared ahead of the two refusals below, so the drag and release that follow such a press do
    // nothing.
    canMove = false;
    if (gameObject().name() == "brush") return;  // the toothbrush the pet holds stays in its paw
    if (brushing()) return;
    canMove = true;
    // A glide still running would pull the tool away from the finger.
    stopRoutine(kGlide);

    if (!once) firstGrab();
    bathroomObjectsDragged = true;
    // held_ belongs to this tool while bathroomObjectsDragged is shared, so onDestroy can tell
    // whether the shared flag is its own to clear.
    held_ = true;
    placeUnderFinger();
    startWorking();
}

// Removes the position and scale tweens, which could otherwise keep writing the transform that the
// finger and the glide now control. The once flag limits this to a single run.
void ObjectMotion::firstGrab() {
    once = true;
    removeComponent<ph::TweenPosition>(gameObject());
    removeComponent<ph::TweenScale>(gameObject());
    if (gameObject().name() == "shower-pipe") {
        destroyObject(showerAlpha);
        destroyObject(pipeAlpha);
    }
}

void ObjectMotion::startWorking() {
    if (isDoor || isBrush) {
        playSound();
        if (isBrush && !startedBrushing) {
            startedBrushing = true;
            if (ph::ParticleSystem* paste = toothpasteParticles.get()) paste->play();
        }
        BrushingConstraints();
    } else if (isShower || isScrub) {
        // The pet stops whatever it does to be washed.
        if (AnimationHandler* handler = roomHandler()) handler->RevertToIdle();
        playSound();
        if (isShower)
            if (ph::ParticleSystem* water = waterSpray.get()) water->play();
    }
}

void ObjectMotion::onMouseDrag() {
    if (!Guards::draggableMove() || !canMove) return;
    placeUnderFinger();
    if (isDoor || isBrush) BrushingConstraints();
    const float x = transform().position().x;
    // The instance test here is what lets washingPass use the list without checking it for null.
    if (isShower && x > kWashFromX && x < kWashToX && CharacterSoap::_instance) washingPass();
}

void ObjectMotion::onMouseUp() {
    if (!Guards::draggableMove() || !canMove) return;
    placeUnderFinger();
    // The brush stays where it was let go on its line; the other tools glide home.
    if (isBrush) {
        BrushingConstraints();
        if (startedBrushing) {
            startedBrushing = false;
            if (ph::ParticleSystem* paste = toothpasteParticles.get()) paste->stop();
        }
        stopSound();
    } else {
        if (isDoor) BrushingConstraints();
        startRoutine(kGlide, MoveToPosition());
        if (isScrub) stopSound();
        if (isShower) releaseShower();
    }
    bathroomObjectsDragged = false;
    held_ = false;
}

void ObjectMotion::onDestroy() {
    // No release comes for a tool whose room went while the finger was still down.
    if (held_) bathroomObjectsDragged = false;
}

// ---- Placement

void ObjectMotion::placeUnderFinger() {
    ph::Camera* cam = ph::Camera::main();
    if (!cam) return;
    // The tool's current depth is fed back into the conversion, so dragging changes its place on
    // screen but not its depth from the camera.
    const float depth = cam->worldToScreenPoint(transform().position()).z;
    glm::vec2 finger = ph::Input::mousePosition();
    // The limit is a fraction of the screen height, so it scales with the resolution.
    const float lowest = kShowerLowest * static_cast<float>(ph::Engine::get().screenSize().y);
    if (isShower && finger.y < lowest) finger.y = lowest;
    transform().setPosition(cam->screenToWorldPoint({finger.x, finger.y, depth}));
}

// Undoes the finger's vertical movement by restoring the original y and z, leaving only x free. It
// must therefore run after placeUnderFinger.
void ObjectMotion::BrushingConstraints() {
    glm::vec3 p{transform().position().x, myOriginalPos.y, myOriginalPos.z};
    AnimationHandler* handler = roomHandler();
    const bool soapy = handler && handler->isSoapOnBody;
    const bool inLoo = handler && handler->isInLoo;
    // Tested before the clamp, so a door pulled past minX counts as closed too. The inLoo test
    // stops further drags at that end from calling Loo again once the flag is set.
    if (isDoor && handler && !soapy && !inLoo && p.x < minX + kDoorCloseMargin) {
        handler->Loo();
        bathroomObjectsDragged = false;
        p.x = minX;
    }
    // std::clamp needs an upper bound no lower than the lower one, hence the max: with minX 2 and
    // maxX 0 the range becomes 2 to 2 and x is held at 2.
    p.x = std::clamp(p.x, minX, std::max(minX, maxX));
    transform().setPosition(p);
}

// Glides at constant speed, independent of frame rate. The step is capped at the remaining
// distance to avoid overshooting: with 0.5 left and 0.8 due, the step is 0.5, the ratio 1, and the
// tool lands exactly home. A remainder within kHomeDistance is left as it is.
ph::Routine ObjectMotion::MoveToPosition() {
    float distance = glm::distance(transform().position(), myOriginalPos);
    while (distance > kHomeDistance) {
        const glm::vec3 here = transform().position();
        const float step = std::min(kGlideSpeed * ph::Time::deltaTime(), distance);
        transform().setPosition(here + (myOriginalPos - here) * (step / distance));
        distance = glm::distance(transform().position(), myOriginalPos);
        co_await ph::nextFrame();
    }
}

// ---- The shower

void ObjectMotion::washingPass() {
    CharacterSoap* list = CharacterSoap::_instance.get();
    const float showerX = transform().position().x;
    for (const auto& entry : list->mySoap) {
        ph::SpriteRenderer* spot = entry.get();
        if (!spot) continue;  // the spot of a pet that has gone
        // Only the horizontal distance counts, so spots at any height under the shower are
        // reached.
        if (std::abs(spot->transform().position().x - showerX) >= kWashReach) continue;
        if (!spot->enabled()) continue;
        if (noOfTimesCleaned == 2) {
            noOfTimesCleaned = 0;
            spot->setEnabled(false);
            ph::GameObject& spotObject = spot->gameObject();
            if (Paste* paste = spotObject.getComponent<Paste>())
                if (ph::BoxCollider* collider = paste->myCollider.get()) collider->setEnabled(true);
            if (spotObject.childCount() > 0) MySoap::showSprites(spotObject, false);
            return;
        }
        if (noOfTimesCleaned <= 1) ++noOfTimesCleaned;
    }
}

void ObjectMotion::releaseShower() {
    if (ph::ParticleSystem* water = waterSpray.get()) water->stop();
    const CharacterSoap* list = CharacterSoap::_instance.get();
    // A missing list counts as clean, and so does a pet without any foam shown, so the reward does
    // not depend on foam having been washed off.
    if (!(list && list->anySpotShown())) rewardCleanPet();
    stopSound();
}

void ObjectMotion::rewardCleanPet() {
    PaintBrush::stopRoomBubbles();
    AnimationHandler* handler = roomHandler();
    if (Characters::current == Characters::Cat && handler) {
        ph::GameObject* pet = handler->myCharacter.get();
        characterActions = pet ? pet->getComponent<DetectActions>() : nullptr;
        // The towel clip is requested for twice its length at normal speed, so a 3-second clip
        // gets 6 seconds.
        if (DetectActions* actions = characterActions.get())
            handler->PlayAnim(actions->towelAnim.name(), 2.0f * actions->towelAnim.length(), 1.0f);
    }
    if (ph::GameObject* stars = starsAfterWash.get()) {
        // A copy is shown and destroyed after its time, which keeps the hidden original for the
        // next wash.
        if (ph::GameObject* copy = ph::Engine::get().scenes().clone(*stars)) {
            copy->setActive(true);  // the sparkles wait hidden in the room
            ph::Engine::get().world().destroy(*copy, kSparkleSeconds);
        }
    }
    // Until this is cleared, BrushingConstraints will not let the door call Loo.
    if (handler) handler->isSoapOnBody = false;
}

// ---- Sound

void ObjectMotion::playSound() {
    if (!SoundSetting::playsSound()) return;
    if (auto* source = gameObject().getComponent<ph::AudioSource>()) source->play();
}

// Unlike playSound, this ignores the sound setting, so a sound already playing still stops if the
// setting was switched off meanwhile.
void ObjectMotion::stopSound() {
    if (auto* source = gameObject().getComponent<ph::AudioSource>()) source->stop();
}

}  // namespace game
