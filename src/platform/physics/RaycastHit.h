#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"

namespace ph {

/// The nearest hit of a 3D ray or line cast; empty (no collider) when nothing was hit.
struct RaycastHit {
    Handle<Collider> collider;  ///< what was hit; reads empty once it is destroyed
    glm::vec3 point{0.0f};      ///< world point on the collider's surface
    glm::vec3 normal{0.0f};     ///< surface normal there
    float distance = 0.0f;      ///< from the ray's origin, world units

    /// True when something was hit and still exists.
    explicit operator bool() const noexcept { return collider.alive(); }
    /// The body the hit collider belongs to, or nullptr.
    [[nodiscard]] Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace ph
