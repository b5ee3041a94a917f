/*
 * Lists a renderer in RenderRegistry while it is enabled, and projects its sort point through the
 * main camera for screenPoint.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"

namespace ph {

void Renderer::fields(Fields& f) { f("sortingOrder", sortingOrder); }

void Renderer::onEnable() { RenderRegistry::add(RenderRegistry::renderers(), this); }
void Renderer::onDisable() { RenderRegistry::remove(RenderRegistry::renderers(), this); }

glm::vec3 Renderer::worldCentre() const { return transform().position(); }

std::optional<glm::vec2> Renderer::screenPoint() const {
    const Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const glm::vec3 p = cam->worldToScreenPoint(worldCentre());
    // A depth of zero or less is level with the camera or behind it, where x and y name no visible
    // point.
    if (p.z <= 0.0f) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

}  // namespace ph
