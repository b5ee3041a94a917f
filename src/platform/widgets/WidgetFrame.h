#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "platform/render/Canvas.h"

namespace ph {

/// A rectangle in an object's local units (virtual pixels under a UI root): x, y is its bottom
/// left corner relative to the object's origin.
struct LocalRect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    [[nodiscard]] bool contains(glm::vec2 p) const noexcept { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    [[nodiscard]] glm::vec2 centre() const noexcept { return {x + w * 0.5f, y + h * 0.5f}; }
    /// The point at fractions (0 to 1) of the width and height, from the bottom left.
    [[nodiscard]] glm::vec2 at(glm::vec2 f) const noexcept { return {x + w * f.x, y + h * f.y}; }
};

/// Where a widget is on screen: its object's origin in screen pixels (from the bottom left), the
/// pixels per local unit along its local axes, its rotation, and its rectangle in local units.
struct WidgetFrame {
    glm::vec2 origin{0.0f};
    glm::vec2 scale{1.0f};
    float rotation = 0.0f;  ///< degrees, counter-clockwise
    LocalRect rect;

    /// A local point (local units, from the origin) in screen pixels.
    [[nodiscard]] glm::vec2 toScreen(glm::vec2 local) const noexcept;
    /// A screen point in local units; nullopt when the frame is squashed to nothing.
    [[nodiscard]] std::optional<glm::vec2> toLocal(glm::vec2 screen) const noexcept;
    /// True when the screen point lies on the (possibly rotated) rectangle.
    [[nodiscard]] bool contains(glm::vec2 screen) const noexcept;
    /// The rectangle's centre in screen pixels.
    [[nodiscard]] glm::vec2 centre() const noexcept { return toScreen(rect.centre()); }
    /// The rectangle's width and height in screen pixels (before rotation).
    [[nodiscard]] glm::vec2 screenSize() const noexcept;
    /// The rectangle as drawn, unrotated, centred where it is on screen (rotate by `rotation`).
    [[nodiscard]] ScreenRect drawRect() const noexcept;
    /// The axis-aligned screen box around the rotated rectangle.
    [[nodiscard]] ScreenRect bounds() const noexcept;
};

/// True when two screen rectangles overlap.
[[nodiscard]] bool overlaps(const ScreenRect& a, const ScreenRect& b) noexcept;

}  // namespace ph
