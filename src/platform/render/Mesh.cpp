/*
 * Copies a CPU mesh into GL buffers and draws it by index. upload stores the buffers and vertex
 * layout in a vertex array, so draw binds just that and uses the index count from the last upload;
 * the caller binds the program.
 */
#include "platform/render/Mesh.h"

#include "platform/render/DrawStateLog.h"
#include "platform/render/Gl.h"

#include <cstddef>

namespace ph {

Mesh::~Mesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void Mesh::upload(const MeshData& data) {
    // The names are made once; a later upload refills the same buffers.
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding belongs to the vertex array, so it must be made while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Unbinding keeps later index buffer bindings from changing this mesh.
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(data.indices.size());
    boundsMin_ = data.boundsMin;
    boundsMax_ = data.boundsMax;
}

void Mesh::draw() const {
    glBindVertexArray(vao_);
    if (DrawStateLog* log = DrawStateLog::recording()) log->noteDraw();
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace ph
