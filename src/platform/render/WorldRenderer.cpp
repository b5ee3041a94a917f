#include "platform/render/WorldRenderer.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace ph {
namespace {

constexpr int kTextRasterHeight = 64;  // pixels a line when a text mesh is rendered to a texture

uint32_t rgba8(const Color& c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

bool seenBy(const Camera& cam, const GameObject& obj) {
    const int layer = obj.layer();
    return layer < 0 || layer > 31 || ((static_cast<uint32_t>(cam.cullingMask) >> layer) & 1u) != 0;
}

}  // namespace

void WorldRenderer::draw(glm::ivec2 size, const SceneLighting& lighting, uint64_t frame) {
    frame_ = frame;
    size_ = size;
    stats_ = {};
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    target_ = static_cast<unsigned>(target);
    gatherLights();
    drawCameras(size, lighting, false);
}

void WorldRenderer::drawOverCanvas(glm::ivec2 size, const SceneLighting& lighting) {
    gatherLights();
    drawCameras(size, lighting, true);
}

bool WorldRenderer::anyOverCanvas() {
    const std::vector<Camera*>& cams = RenderRegistry::cameras();
    return std::any_of(cams.begin(), cams.end(), [](const Camera* c) { return c->overCanvas; });
}

void WorldRenderer::drawCameras(glm::ivec2 size, const SceneLighting& lighting, bool overCanvas) {
    std::vector<Camera*>& cams = RenderRegistry::cameras();
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    glViewport(0, 0, size.x, size.y);
    const bool anyUnder = std::any_of(cams.begin(), cams.end(), [](const Camera* c) { return !c->overCanvas; });
    if (!overCanvas && !anyUnder) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The still part is kept for the first camera drawn under the canvas only.
    bool first = !overCanvas;
    for (const Camera* cam : cams) {
        if (cam->overCanvas != overCanvas) continue;
        drawCamera(*cam, lighting, first);
        first = false;
    }
}

void WorldRenderer::gatherLights() {
    lightCount_ = 0;
    for (const Light* l : RenderRegistry::lights()) {
        if (lightCount_ >= ShaderSources::kMaxLights) break;
        if (l->intensity <= 0.0f) continue;
        const Transform& t = l->transform();
        lightVector_[lightCount_] = l->type == LightType::Directional ? glm::vec4(-t.forward(), 0.0f)
                                                                      : glm::vec4(t.position(), 1.0f);
        lightColor_[lightCount_] = glm::vec4(glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity, l->range);
        ++lightCount_;
    }
}

void WorldRenderer::setFrameUniforms(const glm::mat4& viewProj, const glm::vec3& eye, const SceneLighting& lighting) {
    const MeshUniforms& u = gpu_.meshUniforms(lightCount_);
    gpu_.meshProgram(lightCount_).use();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(eye));
    glUniform3fv(u.ambientSky, 1, glm::value_ptr(lighting.sky));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(lighting.ground));
    if (lightCount_ > 0) {
        glUniform4fv(u.lightVector, lightCount_, glm::value_ptr(lightVector_[0]));
        glUniform4fv(u.lightColor, lightCount_, glm::value_ptr(lightColor_[0]));
    }
}

void WorldRenderer::clearFor(const Camera& cam) {
    glDepthMask(GL_TRUE);
    if (cam.clear == CameraClear::Color) {
        const Color& c = cam.clearColor;
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clear == CameraClear::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

void WorldRenderer::drawCamera(const Camera& cam, const SceneLighting& lighting, bool first) {
    ++stats_.cameras;
    const glm::mat4 view = cam.viewMatrix();
    const glm::mat4 projection = cam.projectionMatrix();
    viewProj_ = projection * view;
    projScaleY_ = projection[1][1];
    camRight_ = cam.transform().right();
    camUp_ = cam.transform().up();
    auto depthOf = [&view](const glm::vec3& p) { return (view * glm::vec4(p, 1.0f)).z; };

    opaque_.clear();
    blended_.clear();
    for (const Renderer* r : RenderRegistry::renderers()) {
        if (!seenBy(cam, r->gameObject())) continue;
        const float depth = depthOf(r->worldCentre());
        const int kind = r->kind() == RendererKind::Mesh ? 0 : r->kind() == RendererKind::Sprite ? 1 : 2;
        if (kind == 0 && !r->blended()) opaque_.push_back({r, 0, r->sortingOrder, depth});
        else blended_.push_back({r, kind, r->sortingOrder, depth});
    }
    for (const ParticleSystem* ps : RenderRegistry::particleSystems())
        if (ps->particleCount() > 0 && seenBy(cam, ps->gameObject()))
            blended_.push_back({ps, 3, ps->sortingOrder, depthOf(ps->transform().position())});
    // Near first lets the depth test skip hidden pixels; blended ones go by order, then far first.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    std::stable_sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });

    setFrameUniforms(viewProj_, cam.transform().position(), lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
    glDisable(GL_BLEND);
    drawOpaque(cam, lighting, first);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    quads_.clear();
    for (const Item& it : blended_) {
        switch (it.kind) {
            case 0:
                flushQuads();
                gpu_.meshProgram(lightCount_).use();
                glEnable(GL_CULL_FACE);
                drawMesh(*static_cast<const MeshRenderer*>(it.what));
                break;
            case 1: addSprite(*static_cast<const SpriteRenderer*>(it.what)); break;
            case 2: addText(*static_cast<const TextMesh*>(it.what)); break;
            default: addParticles(*static_cast<const ParticleSystem*>(it.what)); break;
        }
    }
    flushQuads();
    glBindSampler(0, 0);
    if (DebugDraw::visible()) drawDebugLines();
    glDepthMask(GL_TRUE);
}

void WorldRenderer::drawOpaque(const Camera& cam, const SceneLighting& lighting, bool first) {
    // Only a camera that clears to its own colour starts a picture that can be kept; a camera
    // drawn over another depends on what is under it.
    if (!stillCacheOn_ || !first || cam.clear != CameraClear::Color) {
        clearFor(cam);
        for (const Item& it : opaque_) drawMesh(*static_cast<const MeshRenderer*>(it.what));
        return;
    }
    still_.beginFrame(size_, viewOf(cam, lighting), frame_);
    for (const Item& it : opaque_) {
        const auto* r = static_cast<const MeshRenderer*>(it.what);
        still_.note(r, lookOf(*r));
    }
    if (still_.settle()) {
        still_.beginPicture();
        clearFor(cam);
        for (const Item& it : opaque_)
            if (still_.atRest(it.what)) drawMesh(*static_cast<const MeshRenderer*>(it.what));
        still_.endPicture();
    }
    if (still_.valid()) {
        still_.copyTo(target_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        clearFor(cam);
    }
    for (const Item& it : opaque_)
        if (!still_.inPicture(it.what)) drawMesh(*static_cast<const MeshRenderer*>(it.what));
}

StillCache::View WorldRenderer::viewOf(const Camera& cam, const SceneLighting& lighting) const {
    StillCache::View v{};
    size_t n = 0;
    auto put = [&](const float* f, size_t count) {
        for (size_t i = 0; i < count; ++i) v[n++] = f[i];
    };
    put(glm::value_ptr(viewProj_), 16);
    const glm::vec3 eye = cam.transform().position();
    put(glm::value_ptr(eye), 3);
    put(glm::value_ptr(lighting.sky), 3);
    put(glm::value_ptr(lighting.ground), 3);
    const float clear[4] = {cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, static_cast<float>(lightCount_)};
    put(clear, 4);
    for (int i = 0; i < lightCount_; ++i) {
        put(glm::value_ptr(lightVector_[i]), 4);
        put(glm::value_ptr(lightColor_[i]), 4);
    }
    return v;
}

StillCache::Look WorldRenderer::lookOf(const MeshRenderer& r) {
    StillCache::Look k{};
    const glm::mat4 model = r.transform().localToWorldMatrix();
    const float* m = glm::value_ptr(model);
    std::copy(m, m + 16, k.begin());
    const Material& mat = r.material();
    const float rest[12] = {mat.color.r, mat.color.g, mat.color.b, mat.color.a, mat.tiling.x, mat.tiling.y,
                            mat.offset.x, mat.offset.y, mat.lit() ? 1.0f : 0.0f, mat.specular,
                            static_cast<float>(r.mesh()),
                            static_cast<float>(mat.mainTexture.empty() ? 0u : gpu_.sprite(mat.mainTexture).texture)};
    std::copy(rest, rest + 12, k.begin() + 16);
    return k;
}

int WorldRenderer::detailOf(const MeshRenderer& r, const glm::mat4& model) const {
    if (!meshDetailOn_ || !Primitives::hasDetailLevels(r.mesh())) return 0;
    // The widest half-extent of the unit primitive under the model's scale, as seen at the
    // depth of its centre.
    const float radius = 0.5f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
    const float w = (viewProj_ * model[3]).w;
    if (w <= radius) return 0;  // reaching the camera: the finest
    const float pixels = radius * projScaleY_ * 0.5f * static_cast<float>(size_.y) / w;
    return Primitives::detailFor(pixels);
}

void WorldRenderer::drawMesh(const MeshRenderer& r) {
    ++stats_.meshes;
    const Material& m = r.material();
    const MeshUniforms& u = gpu_.meshUniforms(lightCount_);
    const glm::mat4 model = r.transform().localToWorldMatrix();
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(u.uvTransform, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
    const float alpha = m.transparent() ? m.color.a : 1.0f;
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, alpha);
    glUniform1f(u.lit, m.lit() ? 1.0f : 0.0f);
    glUniform1f(u.specular, m.specular);
    glActiveTexture(GL_TEXTURE0);
    // Textures repeat across a mesh (tiling); plain colours sample a one-pixel white texture.
    if (m.mainTexture.empty()) {
        glBindSampler(0, 0);
        glBindTexture(GL_TEXTURE_2D, gpu_.whiteTexture());
    } else {
        glBindSampler(0, gpu_.repeatSampler());
        glBindTexture(GL_TEXTURE_2D, gpu_.sprite(m.mainTexture).texture);
    }
    const Mesh& mesh = gpu_.mesh(r.mesh(), detailOf(r, model));
    stats_.meshTriangles += mesh.triangleCount();
    mesh.draw();
}

void WorldRenderer::flushQuads() {
    if (quads_.empty()) return;
    glDisable(GL_CULL_FACE);  // flipped sprites wind the other way
    glBindSampler(0, 0);
    gpu_.batch().draw(quads_, viewProj_);
    quads_.clear();
}

void WorldRenderer::addSprite(const SpriteRenderer& r) {
    if (r.sprite.empty() || r.color.a <= 0.0f) return;
    ++stats_.sprites;
    const auto& tex = gpu_.sprite(r.sprite.value);
    const glm::vec2 half = r.spriteSize() * 0.5f;
    glm::vec3 p[4];
    if (r.billboard) {
        const glm::vec3 scale = r.transform().lossyScale();
        const glm::vec3 c = r.transform().position();
        const glm::vec3 right = camRight_ * half.x * scale.x, up = camUp_ * half.y * scale.y;
        p[0] = c - right - up, p[1] = c + right - up, p[2] = c + right + up, p[3] = c - right + up;
    } else {
        const glm::mat4 m = r.transform().localToWorldMatrix();
        p[0] = glm::vec3(m * glm::vec4(-half.x, -half.y, 0, 1)), p[1] = glm::vec3(m * glm::vec4(half.x, -half.y, 0, 1));
        p[2] = glm::vec3(m * glm::vec4(half.x, half.y, 0, 1)), p[3] = glm::vec3(m * glm::vec4(-half.x, half.y, 0, 1));
    }
    const float u0 = r.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = r.flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    quads_.setTexture(tex.texture);
    quads_.quad(p, uv, QuadList::pack(r.color.vec()));
}

void WorldRenderer::addText(const TextMesh& t) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    TextStyle style;
    style.lineHeight = kTextRasterHeight;
    style.align = std::clamp(t.alignX, -1, 1);
    style.bold = t.bold;
    const bool outlined = t.outlineColor.a > 0.0f;
    // An outline has its own colour, so both are baked into the texture; plain text is tinted.
    if (outlined) {
        style.fill = rgba8(Color{t.color.r, t.color.g, t.color.b, 1.0f});
        style.outline = rgba8(t.outlineColor);
    }
    const TextCache::Entry* e = gpu_.text().get(t.text, style, frame_);
    if (!e) return;
    ++stats_.texts;
    const float unit = t.characterSize / static_cast<float>(kTextRasterHeight);
    const float w = static_cast<float>(e->size.x) * unit, h = static_cast<float>(e->size.y) * unit;
    const float x0 = t.alignX < 0 ? 0.0f : t.alignX > 0 ? -w : -w * 0.5f;
    const float y0 = t.alignY < 0 ? 0.0f : t.alignY > 0 ? -h : -h * 0.5f;
    const glm::mat4 m = t.transform().localToWorldMatrix();
    const glm::vec3 p[4] = {glm::vec3(m * glm::vec4(x0, y0, 0, 1)), glm::vec3(m * glm::vec4(x0 + w, y0, 0, 1)),
                            glm::vec3(m * glm::vec4(x0 + w, y0 + h, 0, 1)), glm::vec3(m * glm::vec4(x0, y0 + h, 0, 1))};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quads_.setTexture(e->texture.id());
    quads_.quad(p, uv, QuadList::pack(outlined ? glm::vec4(1, 1, 1, t.color.a) : t.color.vec()));
}

void WorldRenderer::addParticles(const ParticleSystem& ps) {
    const auto& tex = gpu_.sprite(ps.sprite.value);
    quads_.setTexture(tex.texture);
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : ps.particles()) {
        const float t = p.age / p.lifetime;
        const float half = 0.5f * p.size * ps.sizeAt(t);
        const glm::vec4 color = ps.colorAt(t);
        if (half <= 0.0f || color.w <= 0.0f) continue;
        const glm::vec3 c = ps.worldPosition(p);
        const float a = glm::radians(p.rotation), ca = std::cos(a) * half, sa = std::sin(a) * half;
        const glm::vec3 rx = camRight_ * ca + camUp_ * sa;  // the particle's own right and up
        const glm::vec3 ry = camUp_ * ca - camRight_ * sa;
        const glm::vec3 q[4] = {c - rx - ry, c + rx - ry, c + rx + ry, c - rx + ry};
        quads_.quad(q, uv, QuadList::pack(color, ps.additive));
        ++stats_.particles;
    }
}

void WorldRenderer::drawDebugLines() {
    const auto& lines = DebugDraw::lines();
    if (lines.empty()) return;
    lineVertices_.clear();
    for (const DebugDraw::Line& l : lines) {
        const glm::u8vec4 c = QuadList::pack(l.color.vec());
        lineVertices_.push_back({l.from, {0, 0}, c});
        lineVertices_.push_back({l.to, {0, 0}, c});
    }
    glDisable(GL_DEPTH_TEST);
    gpu_.lineProgram().use();
    glUniformMatrix4fv(gpu_.lineViewProj(), 1, GL_FALSE, glm::value_ptr(viewProj_));
    glBindVertexArray(gpu_.lineVao());
    glBindBuffer(GL_ARRAY_BUFFER, gpu_.lineVbo());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices_.size() * sizeof(SpriteVertex)),
                 lineVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices_.size()));
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace ph
