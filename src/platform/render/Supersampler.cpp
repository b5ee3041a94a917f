#include "platform/render/Supersampler.h"

#include "platform/render/Gl.h"

namespace ph {

void Supersampler::release() { fine_.release(); }

void Supersampler::begin(unsigned target, glm::ivec2 frameSize) {
    target_ = target;
    frameSize_ = frameSize;
    const glm::ivec2 fine = frameSize * kScale;
    fine_.bind(fine);
    glViewport(0, 0, fine.x, fine.y);
}

void Supersampler::end() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fine_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_);
    const glm::ivec2 fine = fine_.size(), out = frameSize_;
    // Halving with a linear filter samples midway between four fine pixels: their average.
    glBlitFramebuffer(0, 0, fine.x, fine.y, 0, 0, out.x, out.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Depth is not averaged: what is drawn later tests against one of the four.
    glBlitFramebuffer(0, 0, fine.x, fine.y, 0, 0, out.x, out.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, out.x, out.y);
}

}  // namespace ph
