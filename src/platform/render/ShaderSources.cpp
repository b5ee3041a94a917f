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
uniform int uLightCount;
uniform vec4 uLightVector[8];
uniform vec4 uLightColor[8];
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 albedo = vec4(texel.rgb * uColor.rgb * uColor.a, texel.a * uColor.a);
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPos - vWorldPos);
    // A sky and ground ambient keeps the unlit side soft rather than black.
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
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
        vec3 h = normalize(l + toEye);
        shine += uLightColor[i].rgb * (pow(max(dot(n, h), 0.0), 40.0) * fade * step(0.0, ndl));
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

}  // namespace

std::string ShaderSources::header(GlslDialect dialect) {
    if (dialect == GlslDialect::Es300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

std::string ShaderSources::source(ShaderKind kind, ShaderStage stage, GlslDialect dialect) {
    const bool vertex = stage == ShaderStage::Vertex;
    const char* body = nullptr;
    switch (kind) {
        case ShaderKind::Mesh: body = vertex ? kMeshVertex : kMeshFragment; break;
        case ShaderKind::Sprite: body = vertex ? kSpriteVertex : kSpriteFragment; break;
        case ShaderKind::Line: body = vertex ? kLineVertex : kLineFragment; break;
    }
    return header(dialect) + body;
}

}  // namespace ph
