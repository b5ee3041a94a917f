#include "transitions/RotateStars.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void RotateStars::update() {
    ph::Transform& t = transform();
    // Kept within a turn, so that the angle stays exact however long the ring spins.
    const float y = std::fmod(t.localEulerAngles().y + ph::Time::deltaTime() * kSpin, 360.0f);
    t.setLocalEulerAngles({kTilt, y, 0.0f});
}

}  // namespace game
