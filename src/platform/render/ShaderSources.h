#pragma once
#include <string>

namespace ph {

/// The two GLSL dialects the shaders are written for. The bodies below use only what both
/// share (in/out, texture(), explicit attribute locations, one fragment output, no implicit int
/// to float conversions); the dialect only changes the header: "#version 330 core" on the
/// desktop, "#version 300 es" with default precisions on phones and the web. Mesh shaders also
/// get a "#define LIGHTS n" line after the header.
enum class GlslDialect { Desktop330, Es300 };

enum class ShaderStage { Vertex, Fragment };

/// The renderer's programs.
enum class ShaderKind {
    Mesh,    ///< lit or unlit meshes with a material (colour, texture, lights)
    Sprite,  ///< textured, vertex-coloured quads: world sprites, particles, text meshes, the canvas
    Line,    ///< coloured lines (the debug view)
    Resolve, ///< a picture drawn at twice the size halved into the frame (colour and depth)
};

/// GLSL source of the renderer's shaders.
class ShaderSources {
public:
    /// Most lights a mesh is lit by (the first enabled ones with intensity above 0).
    static constexpr int kMaxLights = 4;

    /// The full source of one stage of a program in a dialect; mesh programs come in one
    /// variant per number of lights, 0 to kMaxLights.
    [[nodiscard]] static std::string source(ShaderKind kind, ShaderStage stage, GlslDialect dialect, int lights = 0);
    /// The dialect's first lines (version and default precision).
    [[nodiscard]] static std::string header(GlslDialect dialect);
};

}  // namespace ph
