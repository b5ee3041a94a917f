#pragma once
#include <glm/mat4x4.hpp>

#include "platform/render/QuadList.h"
#include "platform/render/ShaderProgram.h"

namespace ph {

/// Draws QuadLists through one streaming vertex buffer with the sprite program. Needs a current
/// context; blend and depth state are the caller's.
class SpriteBatch {
public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Builds the vertex array and the program; false with `error`.
    bool init(std::string& error);
    /// Draws every run of the list with the view-projection matrix.
    void draw(const QuadList& list, const glm::mat4& viewProj, uint32_t fromVertex = 0);

    [[nodiscard]] int drawCalls() const noexcept { return drawCalls_; }
    /// Triangles drawn since resetStats().
    [[nodiscard]] int triangles() const noexcept { return triangles_; }
    void resetStats() noexcept { drawCalls_ = triangles_ = 0; }

private:
    ShaderProgram program_;
    int viewProjLoc_ = -1;
    unsigned vao_ = 0, vbo_ = 0;
    int drawCalls_ = 0, triangles_ = 0;
};

}  // namespace ph
