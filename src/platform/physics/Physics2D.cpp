/*
 * Static front of the 2D world, looking up the physics service on each call and handing the
 * arguments on unchanged. Without the service, ray queries return a default hit.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/Box2DWorld.h"
#include "platform/physics/PhysicsService.h"

namespace ph {

RaycastHit2D Physics2D::raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                uint32_t layerMask, float minDepth, float maxDepth) {
    PhysicsService* physics = service<PhysicsService>();
    return physics ? physics->world2D().raycast(origin, direction, distance, layerMask, minDepth, maxDepth) : RaycastHit2D{};
}

RaycastHit2D Physics2D::getRayIntersection(const Ray& ray, float distance, uint32_t layerMask) {
    PhysicsService* physics = service<PhysicsService>();
    return physics ? physics->world2D().rayIntersection(ray, distance, layerMask) : RaycastHit2D{};
}

glm::vec2 Physics2D::gravity() {
    PhysicsService* physics = service<PhysicsService>();
    // With no world to ask, callers still get a usable downward gravity instead of zero.
    return physics ? physics->world2D().gravity() : glm::vec2(0.0f, -9.81f);
}

// Without the service the value is dropped, not kept for a world created later.
void Physics2D::setGravity(const glm::vec2& g) {
    if (PhysicsService* physics = service<PhysicsService>()) physics->world2D().setGravity(g);
}

}  // namespace ph
