/*
 * Keeps a framebuffer with its textures and copies pixels between it and other framebuffers. bind
 * makes the names on first use and new storage when the size changes, and copyFrom relies on it
 * for both. A depth texture borrowed from another target is dropped on a size change, so
 * borrowDepth has to follow such a bind.
 */
#include "platform/render/OffscreenTarget.h"

#include "platform/render/DrawStateLog.h"
#include "platform/render/Gl.h"

namespace ph {

OffscreenTarget::~OffscreenTarget() { release(); }

void OffscreenTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteTextures(1, &depth_);
    // With the names and size back at zero, a second release deletes nothing and the next bind at
    // a real size makes everything again.
    fbo_ = color_ = depth_ = borrowed_ = 0;
    size_ = {0, 0};
}

void OffscreenTarget::borrowDepth(const OffscreenTarget& other) {
    // Nothing happens, not even a bind, if this target has its own depth or either side is not
    // made yet.
    if (withDepth_ || !fbo_ || other.depth_ == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The attachment is skipped when already in place, but the framebuffer is left bound either
    // way.
    if (borrowed_ != other.depth_) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, other.depth_, 0);
    borrowed_ = other.depth_;
}

void OffscreenTarget::bind(glm::ivec2 size) {
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &color_);
        if (withDepth_) glGenTextures(1, &depth_);
    }
    if (size != size_) {
        // Textures rather than renderbuffers, so that a shader can read the picture back.
        auto storage = [size](unsigned texture, GLint format, GLenum layout, GLenum type) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, format, size.x, size.y, 0, layout, type, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        };
        storage(color_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
        if (withDepth_) storage(depth_, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        if (withDepth_) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        // A borrowed depth of another size would leave the framebuffer incomplete.
        if (borrowed_) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        borrowed_ = 0;
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void OffscreenTarget::copy(unsigned from, unsigned to, glm::ivec4 box, bool depth) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const GLbitfield mask = GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0u);
    if (DrawStateLog* log = DrawStateLog::recording()) log->noteBlit(mask, GL_NEAREST, false);
    // Source and destination boxes are equal, so pixels are copied one to one. GL also demands
    // GL_NEAREST whenever depth is in the mask.
    glBlitFramebuffer(box.x, box.y, box.z, box.w, box.x, box.y, box.z, box.w, mask, GL_NEAREST);
    // Binds both the read and draw targets to the destination, so later reads do not come from the
    // source.
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

void OffscreenTarget::copyTo(unsigned to) const { copy(fbo_, to, {0, 0, size_.x, size_.y}, withDepth_ || borrowed_ != 0); }

void OffscreenTarget::copyFrom(unsigned from, glm::ivec2 size) {
    // Must run before fbo_ is read below, as it may create it; 0 would name the default
    // framebuffer.
    bind(size);
    copy(from, fbo_, {0, 0, size.x, size.y}, withDepth_);
}

}  // namespace ph
