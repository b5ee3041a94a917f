/*
 * Spins the sparkles frame by frame and, in the bedroom, schedules their destruction as soon as
 * they are enabled.
 */
#include "activities/WashStars.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

namespace {
constexpr float kDegreesPerSecond = 200.0f;
constexpr float kBedroomLifetime = 0.5f;
}  // namespace

void WashStars::methods(ph::MethodTable& m) { m.add("DisableIt", &WashStars::DisableIt); }

void WashStars::onEnable() {
    if (ph::Engine::get().scenes().activeSceneName() == "BedRoom")
        ph::Engine::get().world().destroy(gameObject(), kBedroomLifetime);
}

void WashStars::update() {
    // The step scales with frame time, so the speed holds at any frame rate: a 0.05 s frame adds
    // 10 degrees.
    const float z = transform().eulerAngles().z + kDegreesPerSecond * ph::Time::deltaTime();
    transform().setLocalEulerAngles({0.0f, 0.0f, z});
}

void WashStars::DisableIt() { gameObject().setActive(false); }

}  // namespace game
