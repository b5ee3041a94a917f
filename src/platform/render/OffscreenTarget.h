#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace ph {

/// A picture drawn away from the screen: a framebuffer of its own with a colour texture and, when
/// asked for, a depth texture, in the frame's own formats (RGBA8, 24-bit depth) so that copies
/// between it and the frame are exact. Made on first use and when the size changes. Needs a
/// current context.
class OffscreenTarget {
public:
    /// A target with a depth buffer beside its colour, or colour alone.
    explicit OffscreenTarget(bool withDepth = true) : withDepth_(withDepth) {}
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// Makes the buffers at `size` (again only when the size changed) and binds the framebuffer.
    void bind(glm::ivec2 size);
    /// The framebuffer's name (0 until bound the first time, and after release).
    [[nodiscard]] unsigned framebuffer() const noexcept { return fbo_; }
    /// The colour texture (0 until made), for a shader to read.
    [[nodiscard]] unsigned colorTexture() const noexcept { return color_; }
    /// The depth texture (0 until made, or without depth), for a shader to read.
    [[nodiscard]] unsigned depthTexture() const noexcept { return depth_; }
    /// The size of the buffers ((0, 0) until made).
    [[nodiscard]] glm::ivec2 size() const noexcept { return size_; }
    /// Copies the pixel box (x0, y0, x1, y1) of the framebuffer `from` to the same place in
    /// `to`, colour and (with `depth`) depth, and leaves `to` bound.
    static void copy(unsigned from, unsigned to, glm::ivec4 box, bool depth);
    /// Copies all of this target into the framebuffer `to` (colour and depth when it has one).
    void copyTo(unsigned to) const;
    /// Copies all of the framebuffer `from` into this target (made at `size` as needed).
    void copyFrom(unsigned from, glm::ivec2 size);
    /// Frees the buffers; the next bind makes them again.
    void release();
    /// Attaches the depth texture of `other` (bound at this size) to a target made without depth:
    /// a layer drawn over a picture tests against the picture's own depth and writes none, so
    /// it needs no copy of it. Copies out of this target carry that depth from then on; copies
    /// into it leave it alone. Again after each bind that changed the size.
    void borrowDepth(const OffscreenTarget& other);

private:
    bool withDepth_;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    unsigned borrowed_ = 0;  // another target's depth texture, attached here
    glm::ivec2 size_{0, 0};
};

}  // namespace ph
