/*
 * Collects screen boxes as whole-pixel rectangles, merges those that overlap, and limits GL
 * drawing to them with the scissor test. Boxes are added first, then joined, then drawn; adding
 * after join() can bring overlaps back.
 */
#include "platform/render/PixelBoxes.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>

namespace ph {

void PixelBoxes::add(const glm::vec4& box, glm::ivec2 size) {
    const glm::vec2 top(size);
    // Cutting comes before rounding; the frame's edges are whole numbers, so rounding outwards
    // cannot leave it. A box wholly outside collapses onto an edge and is dropped below.
    const glm::vec4 c = glm::clamp(box, glm::vec4(0.0f), glm::vec4(top, top));
    const glm::ivec4 r(static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                       static_cast<int>(std::ceil(c.z)), static_cast<int>(std::ceil(c.w)));
    if (r.z > r.x && r.w > r.y) rects_.push_back(r);
}

void PixelBoxes::add(const PixelBoxes& other) { rects_.insert(rects_.end(), other.rects_.begin(), other.rects_.end()); }

void PixelBoxes::join() {
    // Strict comparisons: boxes that only share an edge stay apart.
    auto overlap = [](const glm::ivec4& a, const glm::ivec4& b) { return a.x < b.z && a.z > b.x && a.y < b.w && a.w > b.y; };
    // A box that grows may reach boxes already passed: passes repeat until one joins nothing.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size();) {
                if (!overlap(rects_[i], rects_[j])) {
                    ++j;
                    continue;
                }
                const glm::ivec4 a = rects_[i], b = rects_[j];
                rects_[i] = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
                // The last box fills the gap, so j stays to test it.
                rects_[j] = rects_.back();
                rects_.pop_back();
                merged = true;
            }
    }
}

bool PixelBoxes::reaches(const glm::vec4& box, const glm::ivec4& rect) noexcept {
    return box.x < static_cast<float>(rect.z) && box.z > static_cast<float>(rect.x) && box.y < static_cast<float>(rect.w) &&
           box.w > static_cast<float>(rect.y);
}

void PixelBoxes::beginScissor() { glEnable(GL_SCISSOR_TEST); }

// GL wants a corner and a size: (10, 5, 21, 9) becomes 10, 5, 11, 4. y is passed unflipped, so it
// counts up from the bottom.
void PixelBoxes::scissor(const glm::ivec4& r) { glScissor(r.x, r.y, r.z - r.x, r.w - r.y); }

void PixelBoxes::endScissor() { glDisable(GL_SCISSOR_TEST); }

}  // namespace ph
