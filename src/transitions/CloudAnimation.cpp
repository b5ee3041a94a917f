/*
 * Moves a cloud in a straight line towards its target, frame by frame, and sets it back behind its
 * partner on arrival.
 */
#include "transitions/CloudAnimation.h"

#include <glm/geometric.hpp>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void CloudAnimation::fields(ph::Fields& f) { f("targetCloud", targetCloud); }

void CloudAnimation::update() {
    ph::Transform& t = transform();
    const glm::vec3 at = t.localPosition();
    const glm::vec3 toTarget = targetVector - at;
    // The distance test also keeps normalize away from a zero vector.
    if (glm::length(toTarget) > kArrived) {
        t.setLocalPosition(at + glm::normalize(toTarget) * kSpeed * ph::Time::deltaTime());
        return;
    }
    const ph::GameObject* partner = targetCloud.get();
    const float behind = partner ? partner->transform().localPosition().x : at.x;
    // Measured from where the partner is now: a partner at x = -10 puts this cloud at (-30, 8, 0).
    t.setLocalPosition({behind - kBehindPartner, targetVector.y, 0.0f});
}

}  // namespace game
