#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace ph {

/// Where a ray meets a shape: the distance along its unit direction and the outward normal there.
struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

/// A collider's shape at its object's world scale, as the 3D world builds it: a box's half extents,
/// a sphere's radius, a capsule's radius, axis (0, 1, 2) and the length of its straight part.
struct ScaledShape {
    Collider::Kind kind = Collider::Kind::Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    int axis = 1;
    float cylinder = 0.0f;

    /// The shape `s` at `scale`; every size is at least a tiny positive one.
    [[nodiscard]] static ScaledShape of(const Collider::Shape& s, const glm::vec3& scale);
};

// Exact ray tests in a shape's own frame (centred at the origin), `direction` of unit length.
// Bullet's general convex cast iterates and is only near the surface; boxes, spheres and capsules
// have closed forms that are both faster and exact. A ray that starts inside a shape does not hit
// it, for every shape, and a hit behind the origin is none.

/// A box of half extents `half`.
[[nodiscard]] std::optional<ShapeHit> rayBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& half);
/// A sphere of radius `radius`.
[[nodiscard]] std::optional<ShapeHit> raySphere(const glm::vec3& origin, const glm::vec3& direction, float radius);
/// A capsule along `axis`: a cylinder from -`half` to `half` capped by two spheres of radius `radius`.
[[nodiscard]] std::optional<ShapeHit> rayCapsule(const glm::vec3& origin, const glm::vec3& direction, int axis,
                                                 float half, float radius);

}  // namespace ph
