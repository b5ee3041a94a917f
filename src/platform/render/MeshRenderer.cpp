#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteName.h"

namespace ph {

MeshRenderer::MeshRenderer() : material_(Material::create()) {}

void MeshRenderer::fields(Fields& f) {
    Renderer::fields(f);
    f("mesh", mesh_);
    // The material's shader and texture go through checked names; each is applied as soon as it
    // is read (when the visitor writes, the values pass through unchanged).
    ShaderName shader{material_->shader()};
    f("shader", shader);
    material_->setShader(shader.value);
    SpriteName texture{material_->mainTexture};
    f("texture", texture);
    material_->mainTexture = texture.value;
    f("color", material_->color)("tiling", material_->tiling)("offset", material_->offset);
    f("specular", material_->specular);
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (m) material_ = std::move(m);
}

void MeshRenderer::localBounds(PrimitiveType type, glm::vec3& min, glm::vec3& max) {
    switch (type) {
        case PrimitiveType::Cylinder:
        case PrimitiveType::Capsule: min = {-0.5f, -1.0f, -0.5f}, max = {0.5f, 1.0f, 0.5f}; return;
        case PrimitiveType::Quad: min = {-0.5f, -0.5f, 0.0f}, max = {0.5f, 0.5f, 0.0f}; return;
        case PrimitiveType::Plane: min = {-5.0f, 0.0f, -5.0f}, max = {5.0f, 0.0f, 5.0f}; return;
        default: min = glm::vec3(-0.5f), max = glm::vec3(0.5f); return;
    }
}

glm::vec3 MeshRenderer::worldCentre() const {
    glm::vec3 lo, hi;
    localBounds(mesh_, lo, hi);
    return transform().transformPoint((lo + hi) * 0.5f);
}

}  // namespace ph
