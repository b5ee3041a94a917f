/*
 * Makes one very small draw or copy for each draw state it is given, on framebuffers and textures
 * of the matching kind that are built on first use and then shared. prime() saves the GL state,
 * passes each wanted state to drawOne() and restores the GL state at the end. For a draw,
 * drawOne() gets the target, lets apply() set the state and textures, and then calls the sample
 * draw that the log holds for the program; a copy needs only its two framebuffers. States already
 * drawn are remembered and skipped, even after release() has freed the GL objects.
 */
#include "platform/render/DrawStatePrimer.h"

#include <algorithm>

#include "platform/render/DrawStateLog.h"
#include "platform/render/Gl.h"

namespace ph {
namespace {

// The GL state a priming pass changes, read before and put back after.
struct SavedState {
    // The fields start at valid values because a GL query that fails writes nothing. The element
    // buffer has no field: its binding belongs to the vertex array object and comes back with it.
    GLint drawFbo = 0, readFbo = 0, program = 0, vao = 0, arrayBuffer = 0, activeTexture = GL_TEXTURE0;
    GLint viewport[4] = {0, 0, 1, 1}, scissorBox[4] = {0, 0, 1, 1};
    GLint textures[DrawState::kUnits] = {}, samplers[DrawState::kUnits] = {};
    GLboolean blend = GL_FALSE, depthTest = GL_FALSE, cull = GL_FALSE, scissor = GL_FALSE, depthMask = GL_TRUE;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLint srcRgb = GL_ONE, dstRgb = GL_ZERO, srcAlpha = GL_ONE, dstAlpha = GL_ZERO, eqRgb = GL_FUNC_ADD, eqAlpha = GL_FUNC_ADD;
    GLint depthFunc = GL_LESS, cullFace = GL_BACK, frontFace = GL_CCW;

    void read() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        // The loop moves the active unit, so activeTexture has to be read before it. Afterwards
        // the last unit is left active until restore() or apply() sets another.
        for (int u = 0; u < DrawState::kUnits; ++u) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &textures[u]);
            glGetIntegerv(GL_SAMPLER_BINDING, &samplers[u]);
        }
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &eqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &eqAlpha);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
        glGetIntegerv(GL_FRONT_FACE, &frontFace);
    }

    void restore() const {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // glBindTexture acts on the active unit while glBindSampler takes the unit's number. The
        // saved active unit is set after the loop, which would otherwise change it again.
        for (int u = 0; u < DrawState::kUnits; ++u) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures[u]));
            glBindSampler(static_cast<GLuint>(u), static_cast<GLuint>(samplers[u]));
        }
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        auto enable = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        enable(GL_BLEND, blend);
        enable(GL_DEPTH_TEST, depthTest);
        enable(GL_CULL_FACE, cull);
        enable(GL_SCISSOR_TEST, scissor);
        glDepthMask(depthMask);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb), static_cast<GLenum>(srcAlpha),
                            static_cast<GLenum>(dstAlpha));
        glBlendEquationSeparate(static_cast<GLenum>(eqRgb), static_cast<GLenum>(eqAlpha));
        glDepthFunc(static_cast<GLenum>(depthFunc));
        glCullFace(static_cast<GLenum>(cullFace));
        glFrontFace(static_cast<GLenum>(frontFace));
    }
};

// A side of a texture of the kind: 1 or 2 (a power of two, 2 when it has a second level), or 3.
int sideFor(bool powerOfTwo, bool mipmaps) { return powerOfTwo ? (mipmaps ? 2 : 1) : 3; }

}  // namespace

DrawStatePrimer::~DrawStatePrimer() { release(); }

// primed_ is kept, so states drawn before are not drawn again; only the GL objects go, and they
// are rebuilt when a new state needs them.
void DrawStatePrimer::release() {
    for (Target& t : targets_) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteTextures(1, &t.depth);
        // With the ids back at 0 a second release() deletes nothing here, and targetFor() sees
        // that it has to build the target again.
        t = {};
    }
    for (KindTexture& t : textures_) glDeleteTextures(1, &t.id);
    textures_.clear();
}

// A state whose program has no sample draw yet is passed over without being marked as primed, so a
// later call can draw it once its owner has given one.
bool DrawStatePrimer::wanted(const DrawState& s, const DrawStateLog& log) const {
    const bool drawable = s.program == "blit" || log.sampleDraw(s.program) != nullptr;
    return drawable && std::find(primed_.begin(), primed_.end(), s) == primed_.end();
}

bool DrawStatePrimer::anyLeft(const std::vector<DrawState>& states, const DrawStateLog& log) const {
    return std::any_of(states.begin(), states.end(), [&](const DrawState& s) { return wanted(s, log); });
}

int DrawStatePrimer::prime(const std::vector<DrawState>& states, const DrawStateLog& log, const std::function<bool()>& more) {
    // Leaves before the many GL queries of SavedState when there is nothing to draw, which keeps
    // repeated calls cheap.
    if (!anyLeft(states, log)) return 0;
    SavedState saved;
    saved.read();
    int drawn = 0;
    for (const DrawState& s : states) {
        if (!wanted(s, log)) continue;  // also a state listed twice
        drawOne(s, log);
        primed_.push_back(s);
        ++drawn;
        // Asked after a draw, so a call with work left draws at least one state. With five wanted
        // states and `more` answering false, this call returns 1 and the next goes on with the
        // second. It breaks out instead of returning so that the GL state is still restored.
        if (more && !more()) break;
    }
    saved.restore();
    return drawn;
}

// Building a target changes the framebuffer binding and the active unit's texture, while finding a
// built one changes neither. Callers therefore bind what they need afterwards and do not rely on
// what this leaves bound.
unsigned DrawStatePrimer::targetFor(int kind) {
    if (kind <= 0 || kind > 2) return 0;  // the window's own framebuffer
    Target& t = targets_[kind];
    if (t.fbo) return t.fbo;
    // Sides that are no power of two, as the frame's and the still pictures' are: the copies
    // read them, and the driver's variant for a copy depends on it.
    auto storage = [](unsigned& id, GLint format, GLenum layout, GLenum type) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, format, 3, 3, 0, layout, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    };
    storage(t.color, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    // The depth texture is what tells kind 2 from kind 1, the same test the log applies when it
    // classes a framebuffer. For kind 1 the id stays 0 and nothing is attached.
    if (kind == 2) storage(t.depth, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (t.depth) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    return t.fbo;
}

// Returns 0 for a unit without a texture, which unbinds the unit when applied. Textures are shared
// only between equal kinds, filters and wraps included, because those settings are stored in the
// texture itself. A new one stays bound to the active unit.
unsigned DrawStatePrimer::textureFor(const DrawState::Texture& kind) {
    if (kind.format == 0) return 0;
    for (const KindTexture& t : textures_)
        if (t.kind == kind) return t.id;
    KindTexture t{kind, 0};
    // A side of 1 has no second level, so a power of two with mipmaps gets 2. A mipmapped kind
    // with only its width a power of two becomes 2 by 3, with a second level of 1 by 1.
    const int w = sideFor(kind.potWidth, kind.mipmaps), h = sideFor(kind.potHeight, kind.mipmaps);
    const int levels = kind.mipmaps ? 2 : 1;
    const bool depth = kind.format == GL_DEPTH_COMPONENT24;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (gl::hasTextureStorage()) {
        glTexStorage2D(GL_TEXTURE_2D, levels, static_cast<GLenum>(kind.format), w, h);
    } else {
        // Each level is half the one before, rounded down and never below 1: a side of 3 is
        // followed by 1. No pixels are supplied, but layout and type must still suit a depth or a
        // colour format.
        for (int l = 0, lw = w, lh = h; l < levels; ++l, lw = std::max(1, lw / 2), lh = std::max(1, lh / 2))
            glTexImage2D(GL_TEXTURE_2D, l, kind.format, lw, lh, 0, depth ? GL_DEPTH_COMPONENT : GL_RGBA,
                         depth ? GL_UNSIGNED_INT : GL_UNSIGNED_BYTE, nullptr);
    }
    // The default maximum level is far higher than the levels made here. Without this limit, a
    // one-level texture with a mipmapping filter and sides above 1 would be incomplete and not
    // sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, kind.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, kind.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, kind.wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, kind.wrapT);
    textures_.push_back(t);
    return t.id;
}

// Sets blend factors, depth function and cull face even when their feature is off, since they are
// part of the state and the draw before left its own values.
void DrawStatePrimer::apply(const DrawState& s) {
    auto enable = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    enable(GL_BLEND, s.blend);
    glBlendFuncSeparate(static_cast<GLenum>(s.blendSrcRgb), static_cast<GLenum>(s.blendDstRgb),
                        static_cast<GLenum>(s.blendSrcAlpha), static_cast<GLenum>(s.blendDstAlpha));
    glBlendEquationSeparate(static_cast<GLenum>(s.blendEqRgb), static_cast<GLenum>(s.blendEqAlpha));
    // Unpacks the bits the log packed: 7 writes red, green and blue but not alpha.
    glColorMask((s.colorMask & 1) != 0, (s.colorMask & 2) != 0, (s.colorMask & 4) != 0, (s.colorMask & 8) != 0);
    enable(GL_DEPTH_TEST, s.depthTest);
    glDepthMask(s.depthMask ? GL_TRUE : GL_FALSE);
    glDepthFunc(static_cast<GLenum>(s.depthFunc));
    enable(GL_CULL_FACE, s.cull);
    glCullFace(static_cast<GLenum>(s.cullFace));
    glFrontFace(static_cast<GLenum>(s.frontFace));
    // The textures are made first: making one binds it to the active unit.
    unsigned ids[DrawState::kUnits];
    for (size_t u = 0; u < DrawState::kUnits; ++u) ids[u] = textureFor(s.textures[u]);
    for (size_t u = 0; u < DrawState::kUnits; ++u) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
        glBindTexture(GL_TEXTURE_2D, ids[u]);
        // A sampler object left on the unit would override the filters and wraps that textureFor()
        // stored in the texture.
        glBindSampler(static_cast<GLuint>(u), 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Expects a state that wanted() has accepted: the last line uses the sample draw without a null
// check.
void DrawStatePrimer::drawOne(const DrawState& s, const DrawStateLog& log) {
    // Fetched before apply(), because building a target binds its new textures to the active unit
    // and would displace one that apply() had bound.
    const unsigned target = targetFor(s.target);
    if (s.program == "blit") {
        // Both framebuffers are fetched before either is bound, as building the second would
        // replace the first one's binding.
        const unsigned source = targetFor(s.blitSource);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        // The scissor box clips copies too, and one left elsewhere would cut away the only pixel.
        // Blending, depth test and write masks do not act on a copy, so apply() is not needed.
        glDisable(GL_SCISSOR_TEST);
        // A scaled copy shrinks 2 by 2 pixels to one, a plain one copies a single pixel; both fit
        // the 3 by 3 targets.
        const int from = s.blitScaled ? 2 : 1;
        glBlitFramebuffer(0, 0, from, from, 0, 0, 1, 1, static_cast<GLbitfield>(s.blitMask), static_cast<GLenum>(s.blitFilter));
        return;
    }
    apply(s);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // One pixel of the target: in the window's frame the first frame draws over it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glViewport(0, 0, 1, 1);
    (*log.sampleDraw(s.program))(fresh_);
}

}  // namespace ph
