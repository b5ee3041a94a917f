#include "platform/physics/Physics2D.h"

#include "platform/physics/Box2DWorld.h"
#include "platform/physics/PhysicsService.h"

namespace ph {
namespace {
Box2DWorld* world() {
    PhysicsService* s = PhysicsService::active();
    return s ? &s->world2D() : nullptr;
}
}  // namespace

RaycastHit2D Physics2D::raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                uint32_t layerMask, float minDepth, float maxDepth) {
    Box2DWorld* w = world();
    return w ? w->raycast(origin, direction, distance, layerMask, minDepth, maxDepth) : RaycastHit2D{};
}

RaycastHit2D Physics2D::getRayIntersection(const Ray& ray, float distance, uint32_t layerMask) {
    Box2DWorld* w = world();
    return w ? w->rayIntersection(ray, distance, layerMask) : RaycastHit2D{};
}

glm::vec2 Physics2D::gravity() {
    Box2DWorld* w = world();
    return w ? w->gravity() : glm::vec2(0.0f, -9.81f);
}

void Physics2D::setGravity(const glm::vec2& g) {
    if (Box2DWorld* w = world()) w->setGravity(g);
}

}  // namespace ph
