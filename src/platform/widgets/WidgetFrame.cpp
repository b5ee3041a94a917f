/*
 * Converts between a widget's local units and screen pixels, and derives hit tests and boxes from
 * that. toScreen scales, rotates, then translates; toLocal undoes these steps in reverse order, so
 * a change to one must be mirrored in the other.
 */
#include "platform/widgets/WidgetFrame.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace ph {
namespace {

glm::vec2 rotate(glm::vec2 v, float degrees) noexcept {
    if (degrees == 0.0f) return v;
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

glm::vec2 WidgetFrame::toScreen(glm::vec2 local) const noexcept { return origin + rotate(local * scale, rotation); }

std::optional<glm::vec2> WidgetFrame::toLocal(glm::vec2 screen) const noexcept {
    // A zero scale on either axis has no inverse, so contains reports a miss for such a frame.
    if (scale.x == 0.0f || scale.y == 0.0f) return std::nullopt;
    return rotate(screen - origin, -rotation) / scale;
}

bool WidgetFrame::contains(glm::vec2 screen) const noexcept {
    const auto p = toLocal(screen);
    return p && rect.contains(*p);
}

// A mirrored frame has a negative scale; the absolute value keeps the size positive.
glm::vec2 WidgetFrame::screenSize() const noexcept { return glm::abs(glm::vec2(rect.w, rect.h) * scale); }

ScreenRect WidgetFrame::drawRect() const noexcept {
    const glm::vec2 c = centre(), s = screenSize();
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

ScreenRect WidgetFrame::bounds() const noexcept {
    const glm::vec2 corners[4] = {toScreen({rect.x, rect.y}), toScreen({rect.x + rect.w, rect.y}),
                                  toScreen({rect.x, rect.y + rect.h}), toScreen({rect.x + rect.w, rect.y + rect.h})};
    glm::vec2 lo = corners[0], hi = corners[0];
    // Rotation or mirroring can make any corner the extreme one, so all four are compared.
    for (auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) noexcept {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace ph
