#include "platform/physics/Collider2D.h"

#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Box2DWorld.h"
#include "platform/physics/ColliderScreenPoint.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WorldPose.h"

namespace ph {
namespace {
Box2DWorld* world() {
    PhysicsService* s = PhysicsService::active();
    return s ? &s->world2D() : nullptr;
}
}  // namespace

void Collider2D::fields(Fields& f) { f("offset", offset)("isTrigger", isTrigger); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->enabled() && !rb->destroyMarked()) return rb;
    return nullptr;
}

bool Collider2D::overlapPoint(const glm::vec2& point) const {
    Box2DWorld* w = world();
    return w && isActiveAndEnabled() && w->overlapPoint(*this, point);
}

std::optional<glm::vec2> Collider2D::screenPoint() const {
    Box2DWorld* w = world();
    glm::vec2 lo, hi;
    if (!w || !isActiveAndEnabled() || !w->bounds(*this, lo, hi)) return std::nullopt;
    const float z = WorldPose::of(transform()).position.z;
    const std::vector<glm::vec3> corners{{lo.x, lo.y, z}, {hi.x, lo.y, z}, {lo.x, hi.y, z}, {hi.x, hi.y, z}};
    return ColliderScreenPoint::find(*this, corners);
}

void Collider2D::awake() {
    if (auto* w = world()) w->addCollider(*this);
}
void Collider2D::onEnable() {
    if (auto* w = world()) w->markDirty();
}
void Collider2D::onDisable() {
    if (auto* w = world()) w->markDirty();
}
void Collider2D::onDestroy() {
    if (auto* w = world()) w->removeCollider(*this);
}

}  // namespace ph
