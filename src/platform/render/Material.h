#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"

namespace ph {

/// How a mesh is drawn: a named shader, a colour with alpha, an optional texture from the sprite
/// atlas. One material may be shared by many renderers (hold it in a shared_ptr); writing its
/// colour from code, every frame if need be, changes all of them at the next draw.
///
/// Shaders: "Standard" and "Diffuse" (lit, opaque), "Unlit", "Unlit/Color", "Unlit/Texture"
/// (unlit, opaque), "Transparent/Diffuse" (lit, blended by alpha), "Unlit/Transparent" and
/// "Sprites/Default" (unlit, blended). Opaque shaders ignore alpha.
class Material {
public:
    /// A material with a shader; an unknown name logs one line and gives "Standard".
    explicit Material(const std::string& shader = "Standard", Color color = {});
    /// A new shared material.
    [[nodiscard]] static std::shared_ptr<Material> create(const std::string& shader = "Standard", Color color = {});

    /// True for a shader name this renderer knows.
    [[nodiscard]] static bool isKnownShader(const std::string& name);
    /// Every shader name content may use.
    [[nodiscard]] static const std::vector<std::string>& shaderNames();

    [[nodiscard]] const std::string& shader() const noexcept { return shader_; }
    /// Changes the shader; an unknown name logs one line and leaves it unchanged.
    void setShader(const std::string& name);
    /// Lit by the scene's lights (else drawn in its plain colour).
    [[nodiscard]] bool lit() const noexcept { return lit_; }
    /// Blended by alpha and drawn after the opaque world, sorted with the sprites.
    [[nodiscard]] bool transparent() const noexcept { return transparent_; }

    Color color;                  ///< multiplies the texture
    std::string mainTexture;      ///< an atlas entry name; empty: plain colour
    glm::vec2 tiling{1.0f, 1.0f};  ///< texture repeats across the mesh
    glm::vec2 offset{0.0f, 0.0f};  ///< texture shift, in repeats
    float specular = 0.2f;        ///< strength of the lights' shine on lit shaders, 0 to 1

private:
    std::string shader_;
    bool lit_ = true;
    bool transparent_ = false;
};

}  // namespace ph
