#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace ph {

/// Queries on the 3D physics of the scene. A layer mask has bit n set for layer n
/// (GameObject::layer()); triggers are hit too. Queries see objects where they were at the last
/// fixed step or, when no step ran yet this frame, at the first query of the frame.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Longest ray the world casts; longer (or infinite) distances are cut to this.
    static constexpr float kMaxRayLength = 100000.0f;

    /// The nearest collider along the ray within `maxDistance`, or an empty hit.
    [[nodiscard]] static RaycastHit raycast(const Ray& ray, float maxDistance = kInfinity,
                                            uint32_t layerMask = kAllLayers);
    /// The same from an origin and any non-zero direction (it is normalised).
    [[nodiscard]] static RaycastHit raycast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    /// The first collider on the segment from `start` to `end`, or an empty hit.
    [[nodiscard]] static RaycastHit linecast(const glm::vec3& start, const glm::vec3& end,
                                             uint32_t layerMask = kAllLayers);
    /// Every collider touching the sphere, each once. The pointers are valid until the frame ends.
    [[nodiscard]] static std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius,
                                                              uint32_t layerMask = kAllLayers);

    /// Gravity of the 3D world, units per second squared.
    [[nodiscard]] static glm::vec3 gravity();
    static void setGravity(const glm::vec3& g);
};

}  // namespace ph
