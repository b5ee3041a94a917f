#pragma once
#include <glm/vec3.hpp>

#include "platform/render/MeshData.h"

namespace ph {

/// A mesh on the GPU: vertex array, vertex and index buffers. Needs a current context.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    /// Uploads the vertices and indices (replacing earlier contents).
    void upload(const MeshData& data);
    /// Draws every triangle with the bound program.
    void draw() const;

    /// Triangles a draw() sends.
    [[nodiscard]] int triangleCount() const noexcept { return indexCount_ / 3; }
    [[nodiscard]] glm::vec3 boundsMin() const noexcept { return boundsMin_; }
    [[nodiscard]] glm::vec3 boundsMax() const noexcept { return boundsMax_; }

private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int indexCount_ = 0;
    glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
};

}  // namespace ph
