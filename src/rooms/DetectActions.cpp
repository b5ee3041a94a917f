/*
 * Binds the pet's profile fields and callable methods by name, and manages the stars over its
 * head. headStars creates the stars on demand; StarsPos and StopStar work on that same object and
 * do nothing until it exists.
 */
#include "rooms/DetectActions.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/render/ParticleSystem.h"
#include "shell/Characters.h"
#include "shop/ScrollButtonAction.h"

namespace game {

namespace {

// Every pet's stars sit at the same place relative to its feet: the pets are all about 7 tall.
constexpr float kStarsHeight = 7.0f;
constexpr float kStarsX = 0.2f;
constexpr float kStarsZ = -2.0f;

// The particle system may sit on a child of the stars object. Null stars give null back.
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
    m.add("StarsPos", &DetectActions::StarsPos).add("StopStar", &DetectActions::StopStar);
}

void DetectActions::StarsPos() {
    ph::GameObject* stars = starParticles.get();
    if (!stars || !Characters::isValid(ScrollButtonAction::characterNo)) return;
    // Only the height follows the pet; x and z are fixed in the world. Feet at y -2.45 put the
    // stars at 4.55.
    const float feet = transform().position().y;
    stars->transform().setPosition({kStarsX, feet + kStarsHeight, kStarsZ});
}

void DetectActions::StopStar() {
    if (ph::ParticleSystem* particles = particlesOf(starParticles.get())) particles->stop();
}

ph::GameObject* DetectActions::headStars() {
    if (ph::GameObject* stars = starParticles.get()) return stars;
    ph::GameObject* stars = ph::Engine::get().scenes().instantiate("Headstars");
    // starParticles stays empty after a failure, so the next call tries the template again.
    if (!stars) return nullptr;
    stars->setParent(&gameObject(), true);
    starParticles = stars;
    return stars;
}

}  // namespace game
