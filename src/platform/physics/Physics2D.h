#pragma once
#include <cstdint>
#include <limits>

#include <glm/vec2.hpp>

#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit2D.h"

namespace ph {

/// Queries on the 2D physics of the scene (the x-y plane; an object's world z is its depth).
/// Layer masks as for Physics; triggers are hit too.
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest collider along the 2D ray whose depth lies in [minDepth, maxDepth]. A collider
    /// holding the origin is hit at distance 0; a zero direction tests the origin point alone.
    [[nodiscard]] static RaycastHit2D raycast(const glm::vec2& origin, const glm::vec2& direction,
                                              float distance = kInfinity, uint32_t layerMask = kAllLayers,
                                              float minDepth = -kInfinity, float maxDepth = kInfinity);
    /// The 2D collider a 3D ray (a camera's ray) meets first where it crosses each collider's depth.
    [[nodiscard]] static RaycastHit2D getRayIntersection(const Ray& ray, float distance = kInfinity,
                                                         uint32_t layerMask = kAllLayers);

    /// Gravity of the 2D world, units per second squared.
    [[nodiscard]] static glm::vec2 gravity();
    static void setGravity(const glm::vec2& g);
};

}  // namespace ph
