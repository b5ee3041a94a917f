/*
 * Scales and fades a floor shadow by the pet's height above it: start() records the authored scale
 * and alpha, and update() multiplies those by a fresh strength, so the shrinking does not build up
 * from frame to frame.
 */
#include "activities/PetShadow.h"

#include <algorithm>

#include "activities/AnimationHandler.h"
#include "platform/core/Fields.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void PetShadow::fields(ph::Fields& f) { f("halfAtHeight", halfAtHeight); }

void PetShadow::start() {
    fullScale_ = transform().localScale();
    if (auto* mesh = gameObject().getComponent<ph::MeshRenderer>()) fullAlpha_ = mesh->material().color.a;
}

void PetShadow::update() {
    auto* mesh = gameObject().getComponent<ph::MeshRenderer>();
    if (!mesh) return;
    const AnimationHandler* room = AnimationHandler::_instance.get();
    const ph::GameObject* pet = room ? room->myCharacter.get() : nullptr;
    mesh->setEnabled(pet && pet->activeInHierarchy());
    if (!mesh->enabled()) return;

    // The floor stays where the shadow was put; only the pet's place across it is followed.
    const glm::vec3 feet = pet->transform().position();
    glm::vec3 at = transform().position();
    at.x = feet.x;
    at.z = feet.z;
    transform().setPosition(at);
    // A pet lower than the shadow counts as height 0, which keeps the strength at 1 or less.
    const float height = std::max(0.0f, feet.y - at.y);
    // With halfAtHeight 8, a height of 8 gives 1 / (1 + 1) = 0.5 and 24 gives 0.25. The 0.01
    // minimum prevents a division by zero.
    const float strength = 1.0f / (1.0f + height / std::max(halfAtHeight, 0.01f));
    transform().setLocalScale(fullScale_ * strength);
    mesh->material().color.a = fullAlpha_ * strength;
}

}  // namespace game
