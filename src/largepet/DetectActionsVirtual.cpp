/*
 * Turns pointer input into hits, tickles and slaps on the large pet. update() casts a ray through
 * the pointer and hands a press to onPress() and a drag or release to onSwipe(); both pick a clip
 * by the name of the collider hit, then call PlayAnim() and playSound(). PlayAnim() schedules the
 * clip's end by method name, so RemoveSlap() or RevertToIdle() later stops the sound and brings
 * back "Idle". The swipe start, the head-tap count and those pending calls carry over between
 * frames.
 */
#include "largepet/DetectActionsVirtual.h"

#include <array>

#include <glm/geometric.hpp>

#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/FloatText.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "shell/Characters.h"
#include "shell/Guards.h"
#include "shell/InGameSoundManager.h"
#include "shell/SoundSetting.h"
#include "shop/ScrollButtonAction.h"
#include "util/Utility.h"

namespace game {

namespace {

constexpr int kBodyPartsLayer = 8;
constexpr float kRayLength = 100.0f;
// A swipe slaps only when it has come further than this from its start (screen pixels).
constexpr float kSlapSwipe = 70.0f;
constexpr int32_t kHitsToStars = 3;
// A faster clip is over sooner, so its length is divided by the same speed when its end is
// scheduled: a 1 s hit at 2.5 ends after 0.4 s.
constexpr float kQuickHitSpeed = 2.5f;
constexpr float kSlapSpeed = 5.5f;
constexpr float kTickleSeconds = 1.3f;
// The stars come when the hard hit lands, a quarter into its clip.
constexpr float kStarsAt = 0.25f;

// Where the stars go, from the large pet's world position, by character number (dog, owl,
// turtle, cat): the pets' heads sit this far from their origins.
constexpr std::array<glm::vec2, 4> kStarsOffset = {glm::vec2(-0.16f, 4.32f), glm::vec2(1.5f, 3.84f),
                                                   glm::vec2(0.42f, 3.88f), glm::vec2(1.5f, 3.5f)};

// Body-part collider names, as in the pet models.
const std::string kHead = "Bip01 Head";
const std::string kBelly = "Bip01 Spine1";
const std::string kLeftEar = "Bip01 L Ear 1";
const std::string kRightEar = "Bip01 R Ear 1";
const std::string kLeftEye = "Eye Left";
const std::string kRightEye = "Eye Right";

InGameSoundManager* sounds() { return InGameSoundManager::_instance.get(); }

}  // namespace

void DetectActionsVirtual::fields(ph::Fields& f) {
    f("tickleAnim", tickleAnim)("hitAnim", hitAnim)("slapAnimLeft", slapAnimLeft)("slapAnimRight", slapAnimRight);
    f("hitCompleteAnim", hitCompleteAnim);
}

// invoke() and cancelInvoke() find these by string, so the names must stay equal to those used in
// PlayAnim() and onPress().
void DetectActionsVirtual::methods(ph::MethodTable& m) {
    m.add("RemoveSlap", &DetectActionsVirtual::RemoveSlap)
        .add("RevertToIdle", &DetectActionsVirtual::RevertToIdle)
        .add("ShowStars", &DetectActionsVirtual::ShowStars)
        .add("StarsPos", &DetectActionsVirtual::StarsPos);
}

void DetectActionsVirtual::start() { layerMask = 1u << kBodyPartsLayer; }

// ---- Touch handling

void DetectActionsVirtual::update() {
    const glm::vec3 pointer(ph::Input::mousePosition(), 0.0f);
    if (!Guards::largePetTouch()) return;
    if (ph::Input::getMouseButtonDown(0)) {
        const ph::RaycastHit hit = Utility::GetHit(pointer, kRayLength, layerMask);
        if (!hit) {
            // A press beside the body parts starts a swipe here; a press on one goes to onPress()
            // and leaves initialPos as it was.
            initialPos = glm::vec2(pointer);
            return;
        }
        onPress(hit);
    } else if (ph::Input::getMouseButton(0)) {
        onSwipe(glm::vec2(pointer), true);
    } else if (ph::Input::getMouseButtonUp(0)) {
        onSwipe(glm::vec2(pointer), false);
    }
}

void DetectActionsVirtual::onPress(const ph::RaycastHit& hit) {
    const std::string& part = hit.collider->gameObject().name();
    if (part == kHead) {
        // Taps 1 and 2 give the quick hit, tap 3 the hard one, then the count starts again from 0.
        // Belly taps, slaps or a long wait in between don't reset it.
        if (++consecutiveHitCount >= kHitsToStars) {
            PlayAnim(hitCompleteAnim.name(), hitCompleteAnim.length(), 1.0f);
            // PlayAnim() doesn't cancel this call, so the stars still come when another touch
            // replaces the clip first. A 2 s clip brings them after 0.5 s.
            invoke("ShowStars", kStarsAt * hitCompleteAnim.length());
            consecutiveHitCount = 0;
        } else {
            PlayAnim(hitAnim.name(), hitAnim.length() / kQuickHitSpeed, kQuickHitSpeed);
        }
        if (InGameSoundManager* s = sounds()) playSound(s->punch);
    } else if (part == kBelly) {
        PlayAnim(tickleAnim.name(), kTickleSeconds, 1.0f);
        if (InGameSoundManager* s = sounds()) playSound(s->tickling);
    }
}

void DetectActionsVirtual::onSwipe(glm::vec2 pointer, bool eyesCount) {
    finalPos = pointer;
    const ph::RaycastHit hit = Utility::GetHit(glm::vec3(pointer, 0.0f), kRayLength, layerMask);
    if (!hit) return;
    const float distance = glm::distance(initialPos, finalPos);
    // From a start at (100, 200), an ear at (160, 240) is about 72 pixels away and is slapped; one
    // at (150, 240) is about 64 away and isn't.
    if (distance <= kSlapSwipe) return;
    const std::string& part = hit.collider->gameObject().name();
    // The left ear or eye is slapped by the right hand, and the other way round.
    const ph::ClipRef* clip = nullptr;
    if (part == kLeftEar || (eyesCount && part == kLeftEye)) clip = &slapAnimRight;
    else if (part == kRightEar || (eyesCount && part == kRightEye)) clip = &slapAnimLeft;
    if (!clip) return;
    ph::Engine::get().log().debug("moving -- " + ph::floatToText(distance));
    PlayAnim(clip->name(), clip->length() / kSlapSpeed, kSlapSpeed);
    if (InGameSoundManager* s = sounds()) playSound(s->slap);
    initialPos = glm::vec2(0.0f);
}

void DetectActionsVirtual::playSound(const ph::AudioClipPtr& clip) {
    if (!SoundSetting::playsSound()) return;
    ph::AudioSource* source = ownSource();
    if (!source || !clip) return;
    // One source serves these sounds, so a new one takes the place of the last: on a hard hit,
    // headhit takes over from punch.
    source->setClip(clip);
    source->play();
}

// ---- Clips and their ends

void DetectActionsVirtual::PlayAnim(const std::string& anim, float animLength, float animSpeed) {
    if (ph::ClipPlayer* clips = clipPlayer()) {
        clips->play(anim);
        clips->setSpeed(anim, animSpeed);
    }
    // The clip's own name decides which end it gets, so a slap clip needs "Slap" in its name, and
    // RemoveSlap() looks for exactly "SlapR" and "SlapL".
    if (anim.find("Slap") != std::string::npos) {
        // A slap ends by itself and leaves a pending return to idle as it was.
        invoke("RemoveSlap", animLength);
        return;
    }
    // Both pending ends belong to earlier clips and would cut this one short: a hard hit 1 s into
    // a tickle would be sent to idle 0.3 s later.
    cancelInvoke("RevertToIdle");
    cancelInvoke("RemoveSlap");
    invoke("RevertToIdle", animLength);
}

void DetectActionsVirtual::RemoveSlap() {
    // The check keeps a late call from cutting off a clip that isn't a slap; the sound below stops
    // either way.
    if (ph::ClipPlayer* clips = clipPlayer(); clips && (clips->isPlaying("SlapR") || clips->isPlaying("SlapL")))
        clips->play("Idle");
    if (ph::AudioSource* source = ownSource()) {
        source->setLoop(false);
        source->stop();
    }
}

void DetectActionsVirtual::RevertToIdle() {
    if (ph::AudioSource* source = ownSource()) {
        source->setLoop(false);
        source->stop();
    }
    if (ph::ClipPlayer* clips = clipPlayer()) clips->play("Idle");
}

// ---- Stars

void DetectActionsVirtual::ShowStars() {
    if (!starParticles) starParticles = ph::Engine::get().scenes().instantiate("Headstars");
    ph::GameObject* stars = starParticles.get();
    if (!stars) return;
    StarsPos();
    if (auto* particles = stars->getComponentInChildren<ph::ParticleSystem>(true)) particles->play();
    if (InGameSoundManager* s = sounds()) playSound(s->headhit);
}

void DetectActionsVirtual::StarsPos() {
    ph::GameObject* stars = starParticles.get();
    const int32_t number = ScrollButtonAction::characterNo;
    // The check comes before the lookup because the table has just four entries. A dog (0) at (2,
    // 1, 5) gets its stars at (1.84, 5.32, 0).
    if (!stars || !Characters::isValid(number)) return;
    const glm::vec3 pet = transform().position();
    const glm::vec2 offset = kStarsOffset[static_cast<size_t>(number)];
    stars->transform().setPosition({pet.x + offset.x, pet.y + offset.y, 0.0f});
}

ph::ClipPlayer* DetectActionsVirtual::clipPlayer() const { return gameObject().getComponent<ph::ClipPlayer>(); }

ph::AudioSource* DetectActionsVirtual::ownSource() const { return gameObject().getComponent<ph::AudioSource>(); }

}  // namespace game
