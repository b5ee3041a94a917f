#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace ph {

/// Pixel boxes (x0, y0, x1, y1) of a frame that are drawn again or copied back: screen boxes
/// rounded outwards to whole pixels and kept inside the frame, overlapping ones joined so no
/// pixel is drawn twice over.
class PixelBoxes {
public:
    /// Forgets every box.
    void clear() noexcept { rects_.clear(); }
    /// Adds a screen box in pixels, rounded outwards and cut to a frame of `size`; empty ones go.
    void add(const glm::vec4& box, glm::ivec2 size);
    /// Adds the boxes of `other` as they are.
    void add(const PixelBoxes& other);
    /// Joins overlapping boxes into their common bounds until none overlap.
    void join();
    /// Draws `draw(rect)` for each box under a scissor set to it (the scissor test is off after).
    template <class Draw>
    void drawEach(Draw&& draw) const {
        if (rects_.empty()) return;
        beginScissor();
        for (const glm::ivec4& r : rects_) {
            scissor(r);
            draw(r);
        }
        endScissor();
    }

    [[nodiscard]] const std::vector<glm::ivec4>& rects() const noexcept { return rects_; }
    [[nodiscard]] bool empty() const noexcept { return rects_.empty(); }
    /// True when the screen box `box` (pixels, x0, y0, x1, y1) reaches into the pixel box `rect`.
    [[nodiscard]] static bool reaches(const glm::vec4& box, const glm::ivec4& rect) noexcept;

private:
    static void beginScissor();
    static void scissor(const glm::ivec4& r);
    static void endScissor();
    std::vector<glm::ivec4> rects_;
};

}  // namespace ph
