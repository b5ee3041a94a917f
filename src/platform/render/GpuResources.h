#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec4.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/TextCache.h"
#include "platform/render/Texture.h"

namespace ph {

/// Uniform locations of the mesh program, looked up once.
struct MeshUniforms {
    int model = -1, viewProj = -1, normalMatrix = -1, uvTransform = -1, color = -1, lit = -1, specular = -1;
    int ambientSky = -1, ambientGround = -1, cameraPos = -1, lightVector = -1, lightColor = -1;
};

/// Everything the renderer keeps on the GPU: programs, the primitive meshes, atlas textures,
/// text textures and the sprite batch. Made once the context exists; freed before it goes.
class GpuResources {
public:
    GpuResources(SpriteAtlas& atlas, FontLibrary& fonts);
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    /// Compiles the programs and uploads the fixed textures; false with `error`.
    bool init(std::string& error);

    /// An atlas sprite's texture (rasterised and uploaded on first use) with its nine-slice border.
    struct SpriteTexture {
        unsigned texture = 0;
        glm::ivec2 pixels{1, 1};
        glm::vec4 border{0.0f};  ///< left, bottom, right, top pixels
        bool opaque = false;     ///< every texel's alpha is full: hides whatever is under it
    };
    /// Unknown names give the magenta placeholder (and one log line per name).
    const SpriteTexture& sprite(const std::string& name);
    /// A primitive's mesh at a level of detail (Primitives::detailFor); 0 is the finest.
    [[nodiscard]] const Mesh& mesh(PrimitiveType type, int detail = 0) const;
    [[nodiscard]] unsigned whiteTexture() const noexcept { return white_.id(); }
    /// A sampler that repeats (for tiled material textures); 0 leaves a texture's own clamping.
    [[nodiscard]] unsigned repeatSampler() const noexcept { return repeatSampler_; }

    /// The mesh program for a number of lights (0 to ShaderSources::kMaxLights), built the first
    /// time a scene draws with that many.
    ShaderProgram& meshProgram(int lights);
    [[nodiscard]] const MeshUniforms& meshUniforms(int lights);
    ShaderProgram& lineProgram() noexcept { return lineProgram_; }
    [[nodiscard]] int lineViewProj() const noexcept { return lineViewProj_; }
    [[nodiscard]] unsigned lineVao() const noexcept { return lineVao_; }
    [[nodiscard]] unsigned lineVbo() const noexcept { return lineVbo_; }

    SpriteBatch& batch() noexcept { return batch_; }
    TextCache& text() noexcept { return text_; }
    SpriteAtlas& atlas() noexcept { return atlas_; }
    FontLibrary& fonts() noexcept { return fonts_; }

private:
    SpriteAtlas& atlas_;
    FontLibrary& fonts_;
    std::array<ShaderProgram, ShaderSources::kMaxLights + 1> meshPrograms_;
    std::array<MeshUniforms, ShaderSources::kMaxLights + 1> meshUniforms_;
    std::array<bool, ShaderSources::kMaxLights + 1> meshProgramTried_{};
    void buildMeshProgram(int lights);
    /// The draw-state name of the mesh program for a number of lights.
    static std::string meshProgramName(int lights);
    void nameForDrawStates();
    ShaderProgram lineProgram_;
    int lineViewProj_ = -1;
    unsigned lineVao_ = 0, lineVbo_ = 0;
    unsigned repeatSampler_ = 0;
    std::array<std::array<std::unique_ptr<Mesh>, Primitives::kDetailLevels>, 7> meshes_;
    Texture white_;
    struct AtlasTexture {
        Texture texture;
        SpriteTexture info;
    };
    std::unordered_map<std::string, AtlasTexture> sprites_;
    AtlasTexture placeholder_;
    SpriteBatch batch_;
    TextCache text_;
};

}  // namespace ph
