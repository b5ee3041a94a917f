/*
 * Holds the GLSL bodies as text and joins one of them with its header into the full source of a
 * stage; no GL call is made here. The two bodies of a kind meet through their in and out names,
 * such as vUv and vColor, so a rename must be made in both. Attribute locations are fixed in the
 * text and vertex layouts must follow them: position is at 0, and colour is at 2 for sprites and
 * also for lines, which leave 1 unused.
 */
#include "platform/render/ShaderSources.h"

namespace ph {
namespace {

// ---- Meshes. Colours come out premultiplied by alpha (the blend is ONE, ONE_MINUS_SRC_ALPHA).
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProj * world;
}
)";

// The texel is scaled by uColor.a but not by its own alpha, so textures must already be
// premultiplied. A light with w above 0.5 has a position in xyz and its range in the colour's a;
// otherwise xyz is used directly as the direction towards the light. At half the range the fade is
// (1 - 0.25)^2 = 0.5625, at the full range 0. Wrapped diffuse gives 0.35 / 1.35, about 0.26, at a
// right angle and ends at ndl = -0.35, while step() drops the highlight below ndl = 0. The arrays
// have LIGHTS + 1 slots because GLSL allows no array of length 0.
constexpr const char* kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uLit;
uniform float uSpecular;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec4 uLightVector[LIGHTS + 1];
uniform vec4 uLightColor[LIGHTS + 1];
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 albedo = vec4(texel.rgb * uColor.rgb * uColor.a, texel.a * uColor.a);
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPos - vWorldPos);
    // A sky and ground ambient keeps the unlit side soft rather than black.
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);
    // One program per number of lights: a loop of fixed length that software GL unrolls.
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 l = uLightVector[i].xyz;
        float fade = 1.0;
        if (uLightVector[i].w > 0.5) {
            vec3 d = uLightVector[i].xyz - vWorldPos;
            float dist = length(d);
            l = d / max(dist, 0.0001);
            float range = max(uLightColor[i].a, 0.0001);
            float k = clamp(1.0 - (dist * dist) / (range * range), 0.0, 1.0);
            fade = k * k;
        }
        float ndl = dot(n, l);
        // Wrapped diffuse: light reaches a little past the terminator, as on soft toys.
        light += uLightColor[i].rgb * (max((ndl + 0.35) / 1.35, 0.0) * fade);
        // A small sharp highlight: (n.h)^40 by squaring, far cheaper than pow() in software GL.
        float s1 = max(dot(n, normalize(l + toEye)), 0.0);
        float s8 = s1 * s1;
        s8 *= s8;
        s8 *= s8;
        float s32 = s8 * s8;
        s32 *= s32;
        shine += uLightColor[i].rgb * (s32 * s8 * fade * step(0.0, ndl));
    }
    vec3 lit = albedo.rgb * light + shine * (uSpecular * albedo.a);
    fragColor = vec4(mix(albedo.rgb, lit, uLit), albedo.a);
}
)";

// ---- Sprites: texels are premultiplied; vertex colours too (alpha 0 with colour adds light).
constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Both factors are premultiplied, so their product is too: a half-clear white texel (0.5, 0.5,
// 0.5, 0.5) times a half-clear red (0.5, 0, 0, 0.5) gives (0.25, 0, 0, 0.25).
constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// ---- Lines.
constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// ---- Halving a picture drawn at twice the width and height: each pixel the average of its
// 2x2 block, its depth that of one of them (what is drawn later tests against it).
constexpr const char* kResolveVertex = R"(
void main() {
    // One triangle over the whole viewport.
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The vertex stage needs no attributes: vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1)
// and (-1, 3), which cover the viewport. Pixel (3, 5) then averages the texels (6, 10), (7, 10),
// (6, 11) and (7, 11) and takes its depth from (7, 11). The viewport must start at (0, 0), since
// gl_FragCoord counts from the corner of the target, and the depth is stored only with depth test
// and depth writes on.
constexpr const char* kResolveFragment = R"(
uniform sampler2D uColor;
uniform sampler2D uDepth;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy) * 2;
    vec4 sum = texelFetch(uColor, p, 0) + texelFetch(uColor, p + ivec2(1, 0), 0) +
               texelFetch(uColor, p + ivec2(0, 1), 0) + texelFetch(uColor, p + ivec2(1, 1), 0);
    fragColor = sum * 0.25;
    gl_FragDepth = texelFetch(uDepth, p + ivec2(1, 1), 0).r;
}
)";

}  // namespace

std::string ShaderSources::header(GlslDialect dialect) {
    // GLSL ES gives fragment shaders no default precision for floats, so without these lines the
    // float declarations in the bodies would not compile.
    if (dialect == GlslDialect::Es300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

std::string ShaderSources::source(ShaderKind kind, ShaderStage stage, GlslDialect dialect, int lights) {
    const bool vertex = stage == ShaderStage::Vertex;
    // Each ShaderKind needs a case below: body would otherwise stay null, and appending a null
    // pointer to a string is undefined.
    const char* body = nullptr;
    switch (kind) {
        case ShaderKind::Mesh: body = vertex ? kMeshVertex : kMeshFragment; break;
        case ShaderKind::Sprite: body = vertex ? kSpriteVertex : kSpriteFragment; break;
        case ShaderKind::Line: body = vertex ? kLineVertex : kLineFragment; break;
        case ShaderKind::Resolve: body = vertex ? kResolveVertex : kResolveFragment; break;
    }
    std::string defines;
    // Clamped to the variants that exist: -1 gives LIGHTS 0 and 7 gives LIGHTS 4. The other kinds
    // ignore the count.
    if (kind == ShaderKind::Mesh) defines = "#define LIGHTS " + std::to_string(lights < 0 ? 0 : lights > kMaxLights ? kMaxLights : lights) + "\n";
    // The order is fixed: #version must come before any other code, and LIGHTS must be defined
    // before the mesh body uses it.
    return header(dialect) + defines + body;
}

}  // namespace ph
