#include "platform/render/Supersampler.h"

#include "platform/render/Gl.h"

namespace ph {

void Supersampler::release() { fine_.release(); }

void Supersampler::begin(unsigned target, glm::ivec2 frameSize, glm::ivec4 box) {
    target_ = target;
    frameSize_ = frameSize;
    box_ = box;
    const glm::ivec2 fine = frameSize * kScale;
    fine_.bind(fine);
    glViewport(0, 0, fine.x, fine.y);
    glScissor(box.x * kScale, box.y * kScale, (box.z - box.x) * kScale, (box.w - box.y) * kScale);
}

void Supersampler::end() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fine_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_);
    const glm::ivec4 b = box_, f = box_ * kScale;
    // The scissor (when on) in the frame's pixels: the copy lands inside the box.
    glScissor(b.x, b.y, b.z - b.x, b.w - b.y);
    // Halving with a linear filter samples midway between four fine pixels: their average.
    glBlitFramebuffer(f.x, f.y, f.z, f.w, b.x, b.y, b.z, b.w, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Depth is not averaged: what is drawn later tests against one of the four.
    glBlitFramebuffer(f.x, f.y, f.z, f.w, b.x, b.y, b.z, b.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, frameSize_.x, frameSize_.y);
}

}  // namespace ph
