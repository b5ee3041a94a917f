#include "activities/Trampoline.h"

#include <glm/vec3.hpp>

#include "activities/AnimationHandler.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "shell/InGameSoundManager.h"
#include "shell/SoundSetting.h"

namespace game {

namespace {
// The bounce: a small upward speed, then the launch's push (mass 1: 12 units a second more).
constexpr glm::vec3 kBounceVelocity{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kBounceForce{0.0f, 600.0f, 0.0f};
// The mat shakes faster than its authored wobble.
constexpr float kMatSpeed = 2.5f;
}  // namespace

void Trampoline::onCollisionEnter(const ph::Collision& collision) {
    // The collider that touched is one part of a body (the pet's landing box under its model):
    // the body is what bounces, and its own object carries the clips.
    ph::Rigidbody* body = collision.rigidbody;
    if (!body || body->velocity().y > kRisingSpeed) return;
    body->setVelocity(kBounceVelocity);
    body->addForce(kBounceForce);
    if (auto* clips = body->gameObject().getComponent<ph::ClipPlayer>()) clips->play("Jump");

    // The large pet's trampoline only bounces; the room's controller belongs to another scene.
    if (ph::Engine::get().scenes().activeSceneName() == "VirtualReality") return;
    if (auto* mat = gameObject().getComponent<ph::ClipPlayer>()) {
        mat->setSpeed("TrampolineAnim", kMatSpeed);
        mat->play();
    }
    AnimationHandler* room = AnimationHandler::_instance.get();
    if (!room) return;
    room->isJumping = true;
    ph::AudioSource* source = room->soundSource();
    InGameSoundManager* sounds = InGameSoundManager::_instance.get();
    if (SoundSetting::playsSound() && source && sounds && sounds->jump) {
        source->setClip(sounds->jump);
        source->play();
    }
}

}  // namespace game
