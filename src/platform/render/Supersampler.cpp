/*
 * Redirects drawing into an enlarged buffer and later shrinks the result into the caller's
 * framebuffer. begin() stores the target, frame size and box that leave() and end() rely on, so it
 * comes first. The caller then draws, and calls end() at once or leave() now and end() in a later
 * frame. end() shrinks with a shader program built on first use, or with blits if that build
 * failed. The constructor also lends this program to the draw-state log as a sample draw.
 */
#include "platform/render/Supersampler.h"

#include <cstdio>

#include "platform/render/DrawStateLog.h"
#include "platform/render/Gl.h"
#include "platform/render/ShaderSources.h"

namespace ph {

Supersampler::Supersampler() {
    log_ = DrawStateLog::current();
    if (log_)
        log_->setSampleDraw("resolve", [this](bool fresh) {
            // Needed even for a fresh copy, because it also creates the vertex array bound below.
            if (!makeProgram()) return;
            ShaderProgram copy;
            std::string error;
            if (fresh && !copy.build(ShaderKind::Resolve, error)) return;
            (fresh ? copy : program_).use();
            // A newly linked program has its samplers at unit 0, so uDepth must be pointed at unit
            // 1.
            if (fresh) {
                glUniform1i(copy.uniform("uColor"), 0);
                glUniform1i(copy.uniform("uDepth"), 1);
            }
            glBindVertexArray(vao_);
            if (DrawStateLog* noting = DrawStateLog::recording()) noting->noteDraw();
            glDrawArrays(GL_TRIANGLES, 0, 3);
        });
}

Supersampler::~Supersampler() {
    // The log's callback captures this object, so it is withdrawn before the object goes, but only
    // from a log that is still the current one.
    if (log_ && log_ == DrawStateLog::current()) log_->forgetSampleDraw("resolve");
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void Supersampler::release() {
    fine_.release();
    // The picture left for later went with the buffer, so left() must not ask for an end().
    left_ = false;
}

void Supersampler::begin(unsigned target, glm::ivec2 frameSize, glm::ivec4 box) {
    target_ = target;
    frameSize_ = frameSize;
    box_ = box;
    const glm::ivec2 fine = frameSize * kScale;
    fine_.bind(fine);
    glViewport(0, 0, fine.x, fine.y);
    // Box (10, 20, 30, 50) becomes a scissor at (20, 40), 40 wide and 60 high.
    glScissor(box.x * kScale, box.y * kScale, (box.z - box.x) * kScale, (box.w - box.y) * kScale);
}

bool Supersampler::makeProgram() {
    // A failed build is remembered too, so it is not tried again at each end().
    if (programTried_) return program_.id() != 0;
    programTried_ = true;
    std::string error;
    if (!program_.build(ShaderKind::Resolve, error)) {
        std::fprintf(stderr, "[error] render: the smoothing's halving program (copies instead): %s\n", error.c_str());
        return false;
    }
    program_.use();
    glUniform1i(program_.uniform("uColor"), 0);
    glUniform1i(program_.uniform("uDepth"), 1);
    glGenVertexArrays(1, &vao_);
    if (log_) log_->nameProgram(program_.id(), "resolve");
    return true;
}

// A begin() before the matching end() would overwrite the box and target that end() still needs.
void Supersampler::leave() {
    left_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, frameSize_.x, frameSize_.y);
}

void Supersampler::end() {
    left_ = false;
    const glm::ivec4 b = box_, f = box_ * kScale;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, frameSize_.x, frameSize_.y);
    // The scissor (when on) in the frame's pixels: only the box is written.
    glScissor(b.x, b.y, b.z - b.x, b.w - b.y);
    if (!makeProgram()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fine_.framebuffer());
        if (DrawStateLog* log = DrawStateLog::recording()) {
            log->noteBlit(GL_COLOR_BUFFER_BIT, GL_LINEAR, true);
            log->noteBlit(GL_DEPTH_BUFFER_BIT, GL_NEAREST, true);
        }
        // Halving with a linear filter samples midway between four fine pixels: their average.
        glBlitFramebuffer(f.x, f.y, f.z, f.w, b.x, b.y, b.z, b.w, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // GL allows only nearest filtering when depth is blitted.
        glBlitFramebuffer(f.x, f.y, f.z, f.w, b.x, b.y, b.z, b.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, target_);
        return;
    }
    // A shader rather than a scaled copy: software GL's linear copy costs several times more.
    program_.use();
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Depth is written only while the test is enabled, so it stays on and GL_ALWAYS lets each
    // fragment through.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    // A bound sampler object would override the textures' own filtering.
    glBindSampler(0, 0);
    glBindSampler(1, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fine_.depthTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fine_.colorTexture());
    glBindVertexArray(vao_);
    if (DrawStateLog* log = DrawStateLog::recording()) log->noteDraw();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
}

}  // namespace ph
