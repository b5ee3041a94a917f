#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RaycastHit2D.h"

namespace game {

/// Shared helpers that read the first touch and cast rays, lines and spheres into the scene's
/// 3D and 2D physics through the main camera. A behaviour with no state: everything is static.
/// Every ray and line cast also draws its ray or segment in red for development views.
class Utility : public ph::Behaviour {
public:
    /// World point of touch 0's screen position at `depth` in front of the main camera
    /// (the caller makes sure a touch exists).
    [[nodiscard]] static glm::vec3 GetTouchPosition(float depth);
    /// Touch 0's screen position as (x, y, 0); the zero vector when there is no touch.
    [[nodiscard]] static glm::vec3 GetPosition();
    /// True while touch 0 has just begun, moved or is held still; false without a touch or once
    /// it has ended or been cancelled (even in the frame where it still counts).
    [[nodiscard]] static bool GetTouchState();

    /// Ray from the world point `position` along `direction` up to `distance`, all layers.
    [[nodiscard]] static ph::RaycastHit IsHit(const glm::vec3& position, const glm::vec3& direction, float distance);
    /// `position` is a screen point here: the main camera's ray through it against `layerMask`;
    /// `direction` is not used.
    [[nodiscard]] static ph::RaycastHit IsHit(const glm::vec3& position, const glm::vec3& direction, float distance,
                                              uint32_t layerMask);
    /// The main camera's ray through the screen point, up to `distance`, against `layerMask`.
    [[nodiscard]] static ph::RaycastHit GetHit(const glm::vec3& screenPosition, float distance, uint32_t layerMask);
    /// The x and y of the main camera's ray through the screen point as a 2D ray up to
    /// `distance` against `layerMask`, over colliders at depths from 0.2 to 500.
    [[nodiscard]] static ph::RaycastHit2D GetHit2D(const glm::vec3& screenPosition, float distance, uint32_t layerMask);
    /// Every collider touching the sphere, all layers / only `layerMask`.
    [[nodiscard]] static std::vector<ph::Collider*> GetOverlapSphere(const glm::vec3& position, float radius);
    [[nodiscard]] static std::vector<ph::Collider*> GetOverlapSphere(const glm::vec3& position, float radius,
                                                                     uint32_t layerMask);
    /// The first collider on the segment, all layers / only `layerMask`.
    [[nodiscard]] static ph::RaycastHit GetLineCast(const glm::vec3& start, const glm::vec3& end);
    [[nodiscard]] static ph::RaycastHit GetLineCast(const glm::vec3& start, const glm::vec3& end, uint32_t layerMask);

private:
    static ph::RaycastHit castFromCamera(const glm::vec3& screenPosition, float distance, uint32_t layerMask);
};

}  // namespace game
