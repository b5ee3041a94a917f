#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Canvas.h"
#include "platform/render/CanvasRenderer.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/PixelBoxes.h"
#include "platform/render/QuadList.h"

namespace ph {

/// The frame over a full-screen backdrop (a loading cover, a full-screen ad) kept between
/// frames. The canvas draws from the cover on are followed one by one; those unchanged for a
/// while are drawn once into a picture of their own, which each frame copies in. Inside the
/// boxes of the draws that change, the frame is cleared and every draw reaching them is drawn
/// again in its order, so the frame is the same as drawing them all. Needs a current context.
class CoverCache {
public:
    /// Draws the canvas from the last cover (in `coverLayer`) to the top layer into the
    /// framebuffer `target` of `size`, clearing it first. False (nothing drawn) until some draw
    /// has stood still long enough to be kept: the caller then draws the layers itself.
    bool draw(CanvasRenderer& canvas, CanvasLayer coverLayer, unsigned target, glm::ivec2 size);
    /// True when the last draw put the kept picture together again.
    [[nodiscard]] bool redrawn() const noexcept { return redrawn_; }
    /// Forgets the picture and frees its buffer.
    void release();

    /// Frames a draw must stay unchanged before it is kept.
    static constexpr int kRestFrames = 10;

private:
    void gather(const CanvasRenderer& canvas, CanvasLayer coverLayer, glm::ivec2 size);
    void drawPicture(CanvasRenderer& canvas, glm::ivec2 size);
    void gatherRects(glm::ivec2 size);
    [[nodiscard]] bool kept(size_t i) const { return rest_[i] >= kRestFrames; }

    std::vector<CanvasRenderer::Run> draws_;
    std::vector<uint64_t> signatures_;  // per draw, by its place from the cover on
    std::vector<int> rest_;
    PixelBoxes rects_;
    uint64_t key_ = 0;
    bool valid_ = false;
    bool redrawn_ = false;
    OffscreenTarget picture_{false};  // colour only: the canvas draws without depth
};

}  // namespace ph
