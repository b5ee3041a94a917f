/*
 * Moves an object towards a target a little each frame. begin() finds or adds the spring and
 * enables it, enabling registers it with the widget service, and tick() then runs until arrival
 * disables it again.
 */
#include "platform/widgets/SpringPanel.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/WidgetService.h"

namespace ph {
namespace {
constexpr float kArrived = 0.01f;  // local units: closer than this is there
}

void SpringPanel::fields(Fields& f) { f("target", target)("strength", strength)("onFinished", onFinished); }

void SpringPanel::onEnable() {
    if (auto* s = service<WidgetService>()) s->addSpring(*this);
}

void SpringPanel::onDisable() {
    if (auto* s = service<WidgetService>()) s->removeSpring(*this);
}

SpringPanel& SpringPanel::begin(GameObject& obj, const glm::vec3& to, float strength) {
    // A reused spring keeps its onFinished entries from the earlier move.
    SpringPanel* sp = obj.getComponent<SpringPanel>();
    if (!sp) sp = obj.addComponent<SpringPanel>();
    sp->target = to;
    sp->strength = strength;
    sp->setEnabled(true);
    return *sp;
}

void SpringPanel::tick(float dt) {
    if (destroyMarked()) return;
    const glm::vec3 pos = transform().localPosition();
    glm::vec3 next = target;
    // With strength 8 and dt 0.1 the factor is about 0.45, so 100 units left become 45.
    if (strength > 0.0f) next = target + (pos - target) * std::exp(-strength * dt);
    if (glm::length(next - target) >= kArrived) {
        transform().setLocalPosition(next);
        return;
    }
    transform().setLocalPosition(target);
    // Turned off before the callbacks, so one that calls begin() again leaves the spring running.
    setEnabled(false);
    onFinished.run(*this, "onFinished");
}

}  // namespace ph
