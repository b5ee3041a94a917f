/*
 * Swings the nests and catches the falling fairy. A catch hands the fairy from physics to the
 * nest: its body turns kinematic, it becomes the nest's child, and BirdAnimation draws it to the
 * resting point before clearing isBirdMoving for the next jump. On the way the nest may ask the
 * manager for a new nest and the camera for a move.
 */
#include "minigame/Nest.h"

#include <algorithm>
#include <cmath>

#include "minigame/Bird.h"
#include "minigame/GameManager.h"
#include "minigame/MainCamera.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/SoundManager.h"

namespace game {

namespace {
constexpr int kRestingOrder = 1;  // between the nest's back and its front rim
}  // namespace

void Nest::fields(ph::Fields& f) {
    f("isCameraPoint", isCameraPoint)("isNestGenerated", isNestGenerated)("isStaticNest", isStaticNest);
    f("direction", direction)("amountOfDisplacement", amountOfDisplacement)("isMovingRight", isMovingRight);
    f("speed", speed);
}

void Nest::methods(ph::MethodTable& m) { m.add("BirdAnimation", &Nest::BirdAnimation); }

void Nest::awake() {
    const glm::vec3 local = transform().localPosition();
    initialXComponent = direction == DisplacementDirection::Z ? local.z : local.x;
}

void Nest::onEnable() {
    // Still set only if the routine was cut off before its last lines. The settle then starts
    // again from where the fairy is now, with the full time, provided it is still this nest's
    // child.
    if (!settling_) return;
    settling_ = false;
    Bird* bird = Bird::instance.get();
    if (bird && bird->gameObject().parent() == &gameObject()) startRoutine(BirdAnimation(kSettleTime));
}

void Nest::update() {
    if (isStaticNest) return;
    // Every nest takes its phase from the game time, so nests of one speed swing in step.
    float a = std::sin(static_cast<float>(ph::Time::time()) * speed) * amountOfDisplacement;
    if (isMovingRight) a = -a;
    glm::vec3 local = transform().localPosition();
    if (direction == DisplacementDirection::Z) local.z = initialXComponent + a;
    else local.x = initialXComponent + a;
    transform().setLocalPosition(local);
}

void Nest::onTriggerEnter2D(ph::Collider2D& other) {
    ph::Rigidbody2D* body = other.attachedRigidbody();
    // Only a fall is caught: a rising fairy passes through.
    if (!body || body->velocity().y >= 0.0f) return;
    ph::GameObject& caught = other.gameObject();
    if (auto* sprite = caught.getComponent<ph::SpriteRenderer>()) sprite->sortingOrder = kRestingOrder;
    // Without this, gravity would go on pulling the fairy down while BirdAnimation places it.
    body->setKinematic(true);
    caught.setParent(&gameObject(), true);
    if (!isNestGenerated) {
        // Falling back into the same nest adds no second one; InitConfig clears the flag on the
        // default nests.
        isNestGenerated = true;
        if (GameManager* manager = GameManager::instance.get()) manager->GenerateNewNest();
    }
    if (isCameraPoint)
        if (MainCamera* camera = MainCamera::instance.get())
            camera->MoveCameraUp(transform().position().y + GameManager::kNestSpacing);
    startRoutine(BirdAnimation(kSettleTime));
}

ph::Routine Nest::BirdAnimation(float time) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayBirdLand();
    Bird* bird = Bird::instance.get();
    if (!bird) co_return;
    const glm::vec3 from = bird->transform().localPosition();
    const glm::vec3 target(0.0f, kRestHeight, 0.0f);
    float i = 0.0f;
    const float rate = 1.0f / time;
    settling_ = true;
    do {
        i += rate * ph::Time::deltaTime();
        // The fairy is looked up again each frame, since it may be gone after a wait.
        if (Bird* b = Bird::instance.get()) b->transform().setLocalPosition(from + (target - from) * std::clamp(i, 0.0f, 1.0f));
        co_await ph::nextFrame();
    } while (i < 1.0f);
    settling_ = false;
    if (Bird* b = Bird::instance.get()) b->isBirdMoving = false;
}

}  // namespace game
