/*
 * Turns a camera's settings and its object's placement into matrices, and converts points between
 * world and screen. viewMatrix() leads into camera axes with +z ahead, and projectionMatrix() on
 * to clip space; the conversions build on them and on the current screen size, so results follow a
 * resize. Enabled cameras are listed in the render registry.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/render/RenderRegistry.h"

namespace ph {

void Camera::fields(Fields& f) {
    f("fieldOfView", fieldOfView)("orthographic", orthographic)("orthographicSize", orthographicSize);
    f("nearClip", nearClip)("farClip", farClip)("clearColor", clearColor)("depth", depth);
    f("clear", clear)("cullingMask", cullingMask)("overCanvas", overCanvas);
}

void Camera::onEnable() { RenderRegistry::add(RenderRegistry::cameras(), this); }
void Camera::onDisable() { RenderRegistry::remove(RenderRegistry::cameras(), this); }

Camera* Camera::main() {
    // A tagged object whose camera is missing or disabled is passed over for the next one.
    for (GameObject* o : Engine::get().world().findAllWithTag("MainCamera"))
        if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

float Camera::aspect() const {
    const glm::ivec2 s = Engine::get().screenSize();
    // A drawable without height counts as square, which avoids dividing by zero.
    return s.y > 0 ? static_cast<float>(s.x) / static_cast<float>(s.y) : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // The inverse of the camera's placement without scale: world to the camera's own axes.
    const Transform& t = transform();
    // Built from rotation and position alone, so scaling the camera's object doesn't distort the
    // view.
    const glm::mat4 rot = glm::mat4_cast(t.rotation());
    glm::mat4 placement = rot;
    placement[3] = glm::vec4(t.position(), 1.0f);
    return glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    // With size 5 and aspect 2 the view is 20 units wide and 10 high.
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                               nearClip, farClip);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClip, farClip);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    const glm::ivec2 s = Engine::get().screenSize();
    // In perspective w is the view depth, which is 0 for a point level with the camera; the tiny
    // substitute avoids dividing by it.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Maps -1..1 to 0..size, so the centre of an 800-pixel width is 400. A negative z marks a
    // point behind the camera.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(s.x), (ndc.y * 0.5f + 0.5f) * static_cast<float>(s.y), view.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    const glm::ivec2 s = Engine::get().screenSize();
    const glm::vec2 ndc{screen.x / static_cast<float>(s.x) * 2.0f - 1.0f, screen.y / static_cast<float>(s.y) * 2.0f - 1.0f};
    glm::vec3 local;
    if (orthographic) {
        local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, screen.z};
    } else {
        // Half the view's height at depth 1. At 90 degrees it is 1, so the top edge at depth 10
        // lies 10 units up.
        const float halfH = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {ndc.x * halfH * aspect() * screen.z, ndc.y * halfH * screen.z, screen.z};
    }
    // The inverse of the view matrix is the camera's placement, which takes camera axes back to
    // the world.
    return glm::vec3(glm::inverse(viewMatrix()) * glm::vec4(local, 1.0f));
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 nearPoint = screenToWorldPoint({screen.x, screen.y, nearClip});
    // Orthographic rays are all parallel; only their start differs from pixel to pixel.
    if (orthographic) return Ray{nearPoint, transform().forward()};
    const glm::vec3 origin = transform().position();
    // The ray starts on the near plane, so hit distances count from there and not from the camera.
    // A nearClip of 0 would leave no direction to normalise.
    return Ray{nearPoint, glm::normalize(nearPoint - origin)};
}

}  // namespace ph
