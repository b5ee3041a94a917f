/*
 * Registers a 2D collider with the 2D world in awake() and takes it out in onDestroy(); enabling
 * or disabling only marks that world dirty. Point tests and bounds are asked of the world, so
 * without a physics service they give false or no point.
 */
#include "platform/physics/Collider2D.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Box2DWorld.h"
#include "platform/physics/ColliderScreenPoint.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WorldPose.h"

namespace ph {

void Collider2D::fields(Fields& f) { f("offset", offset)("isTrigger", isTrigger); }

// The search starts at this object and climbs; a body that is disabled or marked for destruction
// does not stop it.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->enabled() && !rb->destroyMarked()) return rb;
    return nullptr;
}

bool Collider2D::overlapPoint(const glm::vec2& point) const {
    PhysicsService* physics = service<PhysicsService>();
    return physics && isActiveAndEnabled() && physics->world2D().overlapPoint(*this, point);
}

std::optional<glm::vec2> Collider2D::screenPoint() const {
    PhysicsService* physics = service<PhysicsService>();
    glm::vec2 lo, hi;
    // bounds() fills lo and hi, so it comes last in the test and they are read only once it has
    // returned true.
    if (!physics || !isActiveAndEnabled() || !physics->world2D().bounds(*this, lo, hi)) return std::nullopt;
    const float z = WorldPose::of(transform()).position.z;
    // The shape is flat, so four corners at the object's world z are enough.
    const std::vector<glm::vec3> corners{{lo.x, lo.y, z}, {hi.x, lo.y, z}, {lo.x, hi.y, z}, {hi.x, hi.y, z}};
    return ColliderScreenPoint::find(*this, corners);
}

void Collider2D::awake() {
    if (auto* physics = service<PhysicsService>()) physics->world2D().addCollider(*this);
}
void Collider2D::onEnable() {
    if (auto* physics = service<PhysicsService>()) physics->world2D().markDirty();
}
void Collider2D::onDisable() {
    if (auto* physics = service<PhysicsService>()) physics->world2D().markDirty();
}
void Collider2D::onDestroy() {
    if (auto* physics = service<PhysicsService>()) physics->world2D().removeCollider(*this);
}

}  // namespace ph
