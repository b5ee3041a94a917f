/*
 * Ties a 3D collider's life to the physics world and answers questions about its shape. awake()
 * adds it to the world and onDestroy() removes it, while enabling and disabling only mark the
 * world dirty. The body and the screen point are worked out afresh on each call.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/ColliderScreenPoint.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"

namespace ph {

void Collider::fields(Fields& f) { f("center", center)("isTrigger", isTrigger); }

glm::vec3 Collider::localHalfExtents() const {
    const Shape s = shape();
    switch (s.kind) {
        case Kind::Box: return glm::abs(s.dims) * 0.5f;
        case Kind::Sphere: return glm::vec3(std::abs(s.dims.x));
        case Kind::Capsule: {
            const float r = std::abs(s.dims.x);
            glm::vec3 half(r);
            // The height includes the caps, so its half is never less than the radius: radius 0.5
            // gives 1 along the axis for height 2, but 0.5 for height 0.6. Clamping the axis keeps
            // the index within the vector.
            half[std::clamp(static_cast<int>(s.dims.z), 0, 2)] = std::max(std::abs(s.dims.y) * 0.5f, r);
            return half;
        }
    }
    return glm::vec3(0.5f);
}

// A disabled body, or one marked for destruction, is passed over and the search goes on upwards.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->enabled() && !rb->destroyMarked()) return rb;
    return nullptr;
}

std::optional<glm::vec2> Collider::screenPoint() const {
    if (!isActiveAndEnabled()) return std::nullopt;
    const glm::mat4 m = transform().localToWorldMatrix();
    const glm::vec3 half = localHalfExtents();
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the x, y and z side: i = 5 gives (1, -1, 1).
        const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        corners.emplace_back(m * glm::vec4(center + half * sign, 1.0f));
    }
    return ColliderScreenPoint::find(*this, corners);
}

void Collider::awake() {
    if (auto* physics = service<PhysicsService>()) physics->world3D().addCollider(*this);
}
void Collider::onEnable() {
    if (auto* physics = service<PhysicsService>()) physics->world3D().markDirty();
}
void Collider::onDisable() {
    if (auto* physics = service<PhysicsService>()) physics->world3D().markDirty();
}
void Collider::onDestroy() {
    if (auto* physics = service<PhysicsService>()) physics->world3D().removeCollider(*this);
}

}  // namespace ph
