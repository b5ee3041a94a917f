/*
 * Lowers the surface by frame time and clamps it, so a long frame cannot overshoot the rest
 * height.
 */
#include "activities/WaterMotion.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void WaterMotion::update() {
    glm::vec3 p = transform().position();
    p.y -= kSinkSpeed * ph::Time::deltaTime();
    if (p.y < kRestY) p.y = kRestY;
    transform().setPosition(p);
}

}  // namespace game
