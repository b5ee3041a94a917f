/*
 * Turns the first touch and points on the screen into positions and physics queries. The casts
 * that start from a screen point ask the main camera for a ray, and castFromCamera() does this for
 * both 3D entry points; without a main camera they return a default hit. The ray and line casts
 * draw their path through DebugLines before they query, while the sphere overlaps draw nothing. No
 * results are kept between calls.
 */
#include "util/Utility.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "util/DebugLines.h"

namespace game {
namespace {

const ph::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Rays cast "to infinity" are drawn this long.
constexpr float kLongestDrawnRay = 1000.0f;
constexpr float kMinDepth2D = 0.2f;
constexpr float kMaxDepth2D = 500.0f;

// Dividing by the length makes the drawn line independent of how long `direction` is: (0, 0, 2)
// with an infinite distance gives a line of 1000. The negated test also drops a NaN length, which
// `len <= 0` would let through.
void drawRay(const glm::vec3& origin, const glm::vec3& direction, float distance) {
    const float len = glm::length(direction);
    if (!(len > 0.0f)) return;
    DebugLines::line(origin, origin + direction / len * std::min(distance, kLongestDrawnRay), kRed);
}

}  // namespace

glm::vec3 Utility::GetTouchPosition(float depth) {
    const ph::Camera* cam = ph::Camera::main();
    if (!cam) return glm::vec3(0.0f);
    const ph::Touch t = ph::Input::getTouch(0);
    return cam->screenToWorldPoint({t.position.x, t.position.y, depth});
}

glm::vec3 Utility::GetPosition() {
    if (ph::Input::touchCount() == 0) return glm::vec3(0.0f);
    const ph::Touch t = ph::Input::getTouch(0);
    return {t.position.x, t.position.y, 0.0f};
}

bool Utility::GetTouchState() {
    if (ph::Input::touchCount() == 0) return false;
    const ph::TouchPhase phase = ph::Input::getTouch(0).phase;
    return phase == ph::TouchPhase::Began || phase == ph::TouchPhase::Moved || phase == ph::TouchPhase::Stationary;
}

ph::RaycastHit Utility::IsHit(const glm::vec3& position, const glm::vec3& direction, float distance) {
    drawRay(position, direction, distance);
    return ph::Physics::raycast(position, direction, distance);
}

// Unlike the overload without a mask, this one takes a screen point and not a world point, so
// adding or dropping the mask in a call also changes the coordinates the caller must pass.
ph::RaycastHit Utility::IsHit(const glm::vec3& position, const glm::vec3& /*direction*/, float distance,
                              uint32_t layerMask) {
    return castFromCamera(position, distance, layerMask);
}

ph::RaycastHit Utility::GetHit(const glm::vec3& screenPosition, float distance, uint32_t layerMask) {
    return castFromCamera(screenPosition, distance, layerMask);
}

ph::RaycastHit Utility::castFromCamera(const glm::vec3& screenPosition, float distance, uint32_t layerMask) {
    const ph::Camera* cam = ph::Camera::main();
    if (!cam) return {};
    const ph::Ray ray = cam->screenPointToRay({screenPosition.x, screenPosition.y});
    drawRay(ray.origin, ray.direction, distance);
    return ph::Physics::raycast(ray, distance, layerMask);
}

ph::RaycastHit2D Utility::GetHit2D(const glm::vec3& screenPosition, float distance, uint32_t layerMask) {
    const ph::Camera* cam = ph::Camera::main();
    if (!cam) return {};
    const ph::Ray ray = cam->screenPointToRay({screenPosition.x, screenPosition.y});
    // The query uses only the x and y of the ray, and a ray straight along z has the 2D direction
    // (0, 0). The drawn line runs from z 0 along z, so it marks the point and not the direction of
    // the cast.
    const glm::vec2 origin(ray.origin);
    DebugLines::line(glm::vec3(origin, 0.0f),
                     glm::vec3(origin, 0.0f) + glm::vec3(0.0f, 0.0f, 1.0f) * std::min(distance, kLongestDrawnRay), kRed);
    return ph::Physics2D::raycast(origin, glm::vec2(ray.direction), distance, layerMask, kMinDepth2D, kMaxDepth2D);
}

std::vector<ph::Collider*> Utility::GetOverlapSphere(const glm::vec3& position, float radius) {
    return ph::Physics::overlapSphere(position, radius);
}

std::vector<ph::Collider*> Utility::GetOverlapSphere(const glm::vec3& position, float radius, uint32_t layerMask) {
    return ph::Physics::overlapSphere(position, radius, layerMask);
}

ph::RaycastHit Utility::GetLineCast(const glm::vec3& start, const glm::vec3& end) {
    DebugLines::line(start, end, kRed);
    return ph::Physics::linecast(start, end);
}

ph::RaycastHit Utility::GetLineCast(const glm::vec3& start, const glm::vec3& end, uint32_t layerMask) {
    DebugLines::line(start, end, kRed);
    return ph::Physics::linecast(start, end, layerMask);
}

}  // namespace game
