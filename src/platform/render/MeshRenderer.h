#pragma once
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderFields.h"
#include "platform/render/Renderer.h"

namespace ph {

template <>
struct EnumNames<PrimitiveType> {
    static constexpr bool kEnabled = true;
    static constexpr std::pair<const char*, PrimitiveType> kValues[] = {
        {"cube", PrimitiveType::Cube},       {"sphere", PrimitiveType::Sphere}, {"ellipsoid", PrimitiveType::Sphere},
        {"cylinder", PrimitiveType::Cylinder}, {"cone", PrimitiveType::Cone},   {"capsule", PrimitiveType::Capsule},
        {"quad", PrimitiveType::Quad},       {"plane", PrimitiveType::Plane}};
};

/// Draws a primitive mesh with a material. Content fields: "mesh" (cube, sphere, ellipsoid,
/// cylinder, cone, capsule, quad, plane), "shader", "color", "texture", "tiling", "offset",
/// "specular", "sortingOrder". Each renderer starts with a material of its own; give several
/// renderers one shared material with setSharedMaterial.
class MeshRenderer : public Renderer {
public:
    MeshRenderer();

    void fields(Fields& f) override;
    [[nodiscard]] RendererKind kind() const noexcept override { return RendererKind::Mesh; }
    [[nodiscard]] bool blended() const override { return material_->transparent(); }
    [[nodiscard]] glm::vec3 worldCentre() const override;

    [[nodiscard]] PrimitiveType mesh() const noexcept { return mesh_; }
    void setMesh(PrimitiveType type) noexcept { mesh_ = type; }

    /// The material this renderer draws with (perhaps shared with others).
    [[nodiscard]] Material& material() const noexcept { return *material_; }
    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const noexcept { return material_; }
    /// Draws with this material from now on; null is ignored.
    void setSharedMaterial(std::shared_ptr<Material> m);

    /// The mesh's local bounds (before the object's transform).
    static void localBounds(PrimitiveType type, glm::vec3& min, glm::vec3& max);

private:
    PrimitiveType mesh_ = PrimitiveType::Cube;
    std::shared_ptr<Material> material_;
};

}  // namespace ph
