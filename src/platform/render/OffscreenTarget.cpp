#include "platform/render/OffscreenTarget.h"

#include "platform/render/Gl.h"

namespace ph {

OffscreenTarget::~OffscreenTarget() { release(); }

void OffscreenTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    size_ = {0, 0};
}

void OffscreenTarget::bind(glm::ivec2 size) {
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        if (withDepth_) glGenRenderbuffers(1, &depth_);
    }
    if (size != size_) {
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        if (withDepth_) {
            glBindRenderbuffer(GL_RENDERBUFFER, depth_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        if (withDepth_) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void OffscreenTarget::copy(unsigned from, unsigned to, glm::ivec4 box, bool depth) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const GLbitfield mask = GL_COLOR_BUFFER_BIT | (depth ? GL_DEPTH_BUFFER_BIT : 0u);
    glBlitFramebuffer(box.x, box.y, box.z, box.w, box.x, box.y, box.z, box.w, mask, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

void OffscreenTarget::copyTo(unsigned to) const { copy(fbo_, to, {0, 0, size_.x, size_.y}, withDepth_); }

void OffscreenTarget::copyFrom(unsigned from, glm::ivec2 size) {
    bind(size);
    copy(from, fbo_, {0, 0, size.x, size.y}, withDepth_);
}

}  // namespace ph
