/*
 * Static front of the 3D world: each call looks up the physics service and passes the work on.
 * Without the service, queries come back empty, gravity() gives a default and setGravity() does
 * nothing.
 */
#include "platform/physics/Physics.h"

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsService.h"

namespace ph {

RaycastHit Physics::raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    PhysicsService* physics = service<PhysicsService>();
    return physics ? physics->world3D().raycast(ray, maxDistance, layerMask) : RaycastHit{};
}

RaycastHit Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            uint32_t layerMask) {
    return raycast(Ray{origin, direction}, maxDistance, layerMask);
}

RaycastHit Physics::linecast(const glm::vec3& start, const glm::vec3& end, uint32_t layerMask) {
    const glm::vec3 d = end - start;
    const float len = glm::length(d);
    // Equal ends have no direction and would divide by zero below; written this way, the test also
    // turns away a NaN length.
    if (!(len > 0.0f)) return {};
    // From (0, 0, 0) to (0, 3, 4) this casts along (0, 0.6, 0.8) for 5 units.
    return raycast(Ray{start, d / len}, len, layerMask);
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask) {
    PhysicsService* physics = service<PhysicsService>();
    return physics ? physics->world3D().overlapSphere(centre, radius, layerMask) : std::vector<Collider*>{};
}

glm::vec3 Physics::gravity() {
    PhysicsService* physics = service<PhysicsService>();
    // The same value a new BulletWorld starts with.
    return physics ? physics->world3D().gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(const glm::vec3& g) {
    if (PhysicsService* physics = service<PhysicsService>()) physics->world3D().setGravity(g);
}

}  // namespace ph
