/*
 * Owns the GL objects the renderer draws with and hands them out by light count, sprite name or
 * primitive type. init makes what has a fixed set: the line program and its vertex array, the
 * sprite batch, the primitive meshes and the white and placeholder textures. Mesh programs and
 * sprite textures are made on first request and kept for later calls. When a draw-state log is
 * current, init also registers sample draws that use these objects, and the destructor withdraws
 * them.
 */
#include "platform/render/GpuResources.h"

#include <algorithm>

#include "platform/render/Gl.h"

#include <cstddef>
#include <cstdio>

#include "platform/render/DrawStateLog.h"
#include "platform/render/ShaderSources.h"

namespace ph {

GpuResources::GpuResources(SpriteAtlas& atlas, FontLibrary& fonts) : atlas_(atlas), fonts_(fonts), text_(fonts) {}

// The registered sample draws capture this object, so they are withdrawn before anything they use
// is freed. Names still 0, as after a failed init, are skipped.
GpuResources::~GpuResources() {
    if (DrawStateLog* log = DrawStateLog::current()) {
        for (int lights = 0; lights <= ShaderSources::kMaxLights; ++lights) log->forgetSampleDraw(meshProgramName(lights));
        log->forgetSampleDraw("line");
    }
    if (lineVbo_) glDeleteBuffers(1, &lineVbo_);
    if (lineVao_) glDeleteVertexArrays(1, &lineVao_);
    if (repeatSampler_) glDeleteSamplers(1, &repeatSampler_);
}

bool GpuResources::init(std::string& error) {
    // The batch is not tried when the line program fails, so error keeps the first failure.
    if (!lineProgram_.build(ShaderKind::Line, error) ||
        !batch_.init(error))
        return false;
    lineViewProj_ = lineProgram_.uniform("uViewProj");
    // The line's vertex array does not exist yet; the sample draws read the members when they run,
    // not when they are registered.
    nameForDrawStates();

    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so both must
    // be bound before the layout is set.
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    // Lines reuse the sprite vertex layout: position at 0, colour at 2.
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales each colour byte to 0 to 1: 255 reaches the shader as 1.0, 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);

    // A bound sampler overrides the texture's own wrapping and filters, so one texture can be
    // clamped in one draw and tiled in another.
    glGenSamplers(1, &repeatSampler_);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    for (size_t i = 0; i < meshes_.size(); ++i) {
        const auto type = static_cast<PrimitiveType>(i);
        // A shape without detail levels fills slot 0 alone; its other slots stay null, and mesh()
        // falls back to slot 0 for them.
        for (int level = 0; level < (Primitives::hasDetailLevels(type) ? Primitives::kDetailLevels : 1); ++level) {
            auto& mesh = meshes_[i][static_cast<size_t>(level)];
            mesh = std::make_unique<Mesh>();
            mesh->upload(Primitives::build(type, level));
        }
    }
    Image white;
    white.width = white.height = 1;
    white.pixels = {255, 255, 255, 255};
    // The filter calls below act on whichever texture is bound, so they count on this upload
    // leaving white_ bound.
    white_.upload(white, false);
    // One texel: the cheapest filter gives the same colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    placeholder_.texture.upload(SpriteRecipe::placeholder(), true);
    placeholder_.info = {placeholder_.texture.id(), {placeholder_.texture.width(), placeholder_.texture.height()}, glm::vec4(0.0f)};
    return true;
}

void GpuResources::buildMeshProgram(int lights) {
    const auto i = static_cast<size_t>(std::clamp(lights, 0, ShaderSources::kMaxLights));
    if (meshProgramTried_[i]) return;
    // Set before the build, so a program the driver refuses is tried and logged once rather than
    // at every draw.
    meshProgramTried_[i] = true;
    ShaderProgram& p = meshPrograms_[i];
    std::string error;
    if (!p.build(ShaderKind::Mesh, error, lights)) {
        // The sources are the game's own and tested; a driver that refuses one draws those meshes not at all.
        std::fprintf(stderr, "[error] render: the mesh program for %d lights: %s\n", lights, error.c_str());
        // The uniform locations stay -1, which the glUniform calls silently ignore.
        return;
    }
    MeshUniforms& u = meshUniforms_[i];
    u.model = p.uniform("uModel");
    u.viewProj = p.uniform("uViewProj");
    u.normalMatrix = p.uniform("uNormalMatrix");
    u.uvTransform = p.uniform("uUvTransform");
    u.color = p.uniform("uColor");
    u.lit = p.uniform("uLit");
    u.specular = p.uniform("uSpecular");
    u.ambientSky = p.uniform("uAmbientSky");
    u.ambientGround = p.uniform("uAmbientGround");
    u.cameraPos = p.uniform("uCameraPos");
    // The location of element 0 lets one glUniform call with a count fill the array from its
    // start.
    u.lightVector = p.uniform("uLightVector[0]");
    u.lightColor = p.uniform("uLightColor[0]");
    // glUniform1i writes to the program in use, so this must come first. The program keeps the
    // value, so texture unit 0 is set just once, and it is left bound afterwards.
    p.use();
    glUniform1i(p.uniform("uTexture"), 0);
    if (DrawStateLog* log = DrawStateLog::current()) log->nameProgram(p.id(), meshProgramName(lights));
}

std::string GpuResources::meshProgramName(int lights) { return "mesh" + std::to_string(lights); }

void GpuResources::nameForDrawStates() {
    DrawStateLog* log = DrawStateLog::current();
    if (!log) return;
    log->nameProgram(lineProgram_.id(), "line");
    // With fresh, the draw uses a newly built copy that is gone when the callback returns;
    // otherwise it uses the kept program.
    log->setSampleDraw("line", [this](bool fresh) {
        ShaderProgram copy;
        std::string error;
        if (fresh && !copy.build(ShaderKind::Line, error)) return;
        (fresh ? copy : lineProgram_).use();
        glBindVertexArray(lineVao_);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
        const SpriteVertex ends[2] = {};
        // This replaces the contents of the shared line buffer. Both ends are equal, so the line
        // has no length.
        glBufferData(GL_ARRAY_BUFFER, sizeof ends, ends, GL_STREAM_DRAW);
        if (DrawStateLog* noting = DrawStateLog::recording()) noting->noteDraw();
        glDrawArrays(GL_LINES, 0, 2);
    });
    // A mesh program is built for the priming draw if no scene has drawn with that many lights yet.
    for (int lights = 0; lights <= ShaderSources::kMaxLights; ++lights)
        log->setSampleDraw(meshProgramName(lights), [this, lights](bool fresh) {
            ShaderProgram copy;
            std::string error;
            if (fresh && !copy.build(ShaderKind::Mesh, error, lights)) return;
            (fresh ? copy : meshProgram(lights)).use();
            mesh(PrimitiveType::Cube).draw();
        });
}

// After a failed build this still returns the slot's program, so callers get a reference in every
// case.
ShaderProgram& GpuResources::meshProgram(int lights) {
    buildMeshProgram(lights);
    return meshPrograms_[static_cast<size_t>(std::clamp(lights, 0, ShaderSources::kMaxLights))];
}

const MeshUniforms& GpuResources::meshUniforms(int lights) {
    buildMeshProgram(lights);
    return meshUniforms_[static_cast<size_t>(std::clamp(lights, 0, ShaderSources::kMaxLights))];
}

// Returned references outlive later insertions, because an unordered_map does not move its
// elements when it grows. Unknown names are not stored here and go back to the atlas check each
// time.
const GpuResources::SpriteTexture& GpuResources::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.info;
    if (!atlas_.checkKnown(name)) return placeholder_.info;
    AtlasTexture& t = sprites_[name];
    const Image& img = atlas_.image(name);
    t.texture.upload(img, true);
    const SpriteRecipe* r = atlas_.recipe(name);
    bool opaque = !img.pixels.empty();
    // Looks at the alpha bytes, at 3, 7, 11 and so on, and stops at the first below 255. An image
    // with no pixels counts as not opaque.
    for (size_t i = 3; opaque && i < img.pixels.size(); i += 4) opaque = img.pixels[i] == 255;
    t.info = {t.texture.id(), {img.width, img.height}, r ? r->border : glm::vec4(0.0f), opaque};
    atlas_.forgetImage(name);  // the texture holds it now
    return t.info;
}

// Needs a completed init, since slot 0 is dereferenced without a check. Detail is clamped, so -1
// gives level 0 and too large a number the last level.
const Mesh& GpuResources::mesh(PrimitiveType type, int detail) const {
    const auto& levels = meshes_[static_cast<size_t>(type)];
    const auto& chosen = levels[static_cast<size_t>(std::clamp(detail, 0, Primitives::kDetailLevels - 1))];
    return chosen ? *chosen : *levels[0];
}

}  // namespace ph
