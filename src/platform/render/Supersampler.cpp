#include "platform/render/Supersampler.h"

#include "platform/render/Gl.h"

namespace ph {

Supersampler::~Supersampler() { release(); }

void Supersampler::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    fineSize_ = {0, 0};
}

void Supersampler::begin(unsigned target, glm::ivec2 frameSize) {
    target_ = target;
    frameSize_ = frameSize;
    const glm::ivec2 fine = frameSize * kScale;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    if (fine != fineSize_) {
        // The frame's own formats, so that the depth copies across.
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, fine.x, fine.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, fine.x, fine.y);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        fineSize_ = fine;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, fine.x, fine.y);
}

void Supersampler::end() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_);
    const glm::ivec2 fine = fineSize_, out = frameSize_;
    // Halving with a linear filter samples midway between four fine pixels: their average.
    glBlitFramebuffer(0, 0, fine.x, fine.y, 0, 0, out.x, out.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Depth is not averaged: what is drawn later tests against one of the four.
    glBlitFramebuffer(0, 0, fine.x, fine.y, 0, 0, out.x, out.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, out.x, out.y);
}

}  // namespace ph
