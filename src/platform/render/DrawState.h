#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/render/Gl.h"

namespace ph {

/// What software GL builds a shader variant for: the program (by the renderer's own name for it,
/// "mesh2", "sprite", "resolve", "line", or "blit" for a framebuffer copy) and the state a draw
/// met: blending, depth, culling, the kind of target and of each texture read. Two draws with
/// equal states use the same variant, so one draw of each state ahead of time makes them all.
struct DrawState {
    /// The kind of a texture a program reads: what the driver's variant depends on, not its size.
    struct Texture {
        int format = 0;                  ///< 0 none, else GL_RGBA8 or GL_DEPTH_COMPONENT24
        bool potWidth = true, potHeight = true, mipmaps = false;
        int minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;  ///< GL enums (0 with no texture)
        bool operator==(const Texture&) const = default;
    };
    static constexpr int kUnits = 2;  ///< texture units a program reads (the halving reads two)

    std::string program;
    int target = 0;              ///< 0 the window, 1 an offscreen colour buffer, 2 with a depth buffer
    bool blend = false;
    int blendSrcRgb = GL_ONE, blendDstRgb = GL_ZERO, blendSrcAlpha = GL_ONE, blendDstAlpha = GL_ZERO;  ///< GL enums
    int blendEqRgb = GL_FUNC_ADD, blendEqAlpha = GL_FUNC_ADD;                                      ///< GL enums
    int colorMask = 15;          ///< red, green, blue, alpha written: bits 0 to 3
    bool depthTest = false, depthMask = true;
    int depthFunc = GL_LESS;     ///< GL enum
    bool cull = false;
    int cullFace = GL_BACK, frontFace = GL_CCW;  ///< GL enums
    std::array<Texture, kUnits> textures{};
    // Copies ("blit"): what is copied, how, and from what.
    int blitMask = 0, blitFilter = 0, blitSource = 0;  ///< GL bits and enum; source as `target`
    bool blitScaled = false;

    bool operator==(const DrawState&) const = default;

    /// The state as a JSON object (the draw-state list file keeps one a line).
    [[nodiscard]] Value toValue() const;
    /// A state read back; nullopt when a field is missing or not one the renderer can set (a
    /// damaged or foreign file draws nothing unexpected).
    [[nodiscard]] static std::optional<DrawState> fromValue(const Value& v);
};

}  // namespace ph
