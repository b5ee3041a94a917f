/*
 * Streams a quad list whole into one vertex buffer and issues one draw call for each texture run
 * that still has vertices to show. init has to succeed before draw, since it makes the program,
 * vertex array and buffer that draw binds. When a draw-state log is current, init also hands it a
 * sample draw using the same objects, and the destructor takes it back.
 */
#include "platform/render/SpriteBatch.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/DrawStateLog.h"
#include "platform/render/ShaderSources.h"

namespace ph {

SpriteBatch::~SpriteBatch() {
    // The sample draw captures `this`, so it is withdrawn before the objects it binds are deleted.
    if (DrawStateLog* log = DrawStateLog::current()) log->forgetSampleDraw("sprite");
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SpriteBatch::init(std::string& error) {
    if (!program_.build(ShaderKind::Sprite, error)) return false;
    viewProjLoc_ = program_.uniform("uViewProj");
    program_.use();
    // Needs the program in use. The value stays with the program, so draw only has to put its
    // textures on unit 0.
    glUniform1i(program_.uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    // The attribute records the buffer bound at this moment, so vbo_ must be bound first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    if (DrawStateLog* log = DrawStateLog::current()) {
        log->nameProgram(program_.id(), "sprite");
        log->setSampleDraw("sprite", [this](bool fresh) {
            ShaderProgram copy;
            std::string error;
            if (fresh && !copy.build(ShaderKind::Sprite, error)) return;
            (fresh ? copy : program_).use();
            glBindVertexArray(vao_);
            glBindBuffer(GL_ARRAY_BUFFER, vbo_);
            // Three identical vertices make a triangle without area, so the draw call covers no
            // pixels.
            const SpriteVertex triangle[3] = {};
            glBufferData(GL_ARRAY_BUFFER, sizeof triangle, triangle, GL_STREAM_DRAW);
            if (DrawStateLog* noting = DrawStateLog::recording()) noting->noteDraw();
            glDrawArrays(GL_TRIANGLES, 0, 3);
        });
    }
    return true;
}

void SpriteBatch::draw(const QuadList& list, const glm::mat4& viewProj, uint32_t fromVertex) {
    if (list.vertices().size() <= fromVertex) return;
    program_.use();
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(vao_);
    // The vertex array does not bring back the GL_ARRAY_BUFFER binding, which the upload below
    // needs.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage for each list (the driver recycles it), so no draw waits on an earlier one
    // still reading the buffer.
    const size_t bytes = list.vertices().size() * sizeof(SpriteVertex);
    // Vertices before fromVertex are uploaded too, so the runs' indices hold unchanged.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), list.vertices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const SpriteRun& run : list.runs()) {
        // With fromVertex 6, a run of 12 vertices from 0 draws 6 to 11, which is 2 triangles; a
        // run ending at 6 or earlier is skipped.
        const uint32_t first = std::max(run.first, fromVertex), end = run.first + run.count;
        if (end <= first) continue;
        glBindTexture(GL_TEXTURE_2D, run.texture);
        if (DrawStateLog* log = DrawStateLog::recording()) log->noteDraw();
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        ++drawCalls_;
        triangles_ += static_cast<int>((end - first) / 3);
    }
    glBindVertexArray(0);
}

}  // namespace ph
