#pragma once
#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/physics/Collider2D.h"

namespace ph {

/// The nearest hit of a 2D ray cast; empty (no collider) when nothing was hit.
struct RaycastHit2D {
    Handle<Collider2D> collider;  ///< what was hit; reads empty once it is destroyed
    glm::vec2 point{0.0f};        ///< world point (x, y) on the collider's edge (the origin when inside)
    glm::vec2 normal{0.0f};
    float distance = 0.0f;        ///< from the origin, world units
    float fraction = 0.0f;        ///< distance as a share of the cast's length

    explicit operator bool() const noexcept { return collider.alive(); }
    [[nodiscard]] Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace ph
