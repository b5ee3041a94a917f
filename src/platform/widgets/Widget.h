#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/widgets/WidgetFrame.h"

namespace ph {

class Canvas;

/// The base of every widget: a rectangle that follows its object's transform under the UI root.
///
/// Placement: the object's local position is in the parent's local units (virtual pixels under a
/// UI root) and is measured from the parent's origin, or, when `anchor` is set, from that point of
/// the parent's rectangle ([0, 0] its bottom left, [1, 1] its top right). The rectangle is `size`
/// wide and high with the `pivot` point at the object's origin. Local scale multiplies the size;
/// the local z rotation turns the rectangle about the origin. An object without a widget covers
/// its parent's rectangle, moved by its own position.
///
/// Draw order: by panel depth (the nearest Panel above, 0 without one), then `depth`, then tree
/// order; later is on top, and the top-most widget under the pointer receives it.
class Widget : public Component {
public:
    glm::vec2 size{100.0f, 100.0f};   ///< width and height in local units
    glm::vec2 pivot{0.5f, 0.5f};      ///< the rectangle's point at the object's origin (fractions)
    std::optional<glm::vec2> anchor;  ///< measure the position from this point of the parent's rectangle
    int depth = 0;                    ///< order inside the panel: higher draws later, on top
    float alpha = 1.0f;               ///< multiplies this widget's colour and every widget below it
    bool blocksInput = false;         ///< takes presses without a handler (a modal panel's background)
    bool stretch = false;             ///< covers its parent's rectangle whatever its size (follows a root's insets)

    void fields(Fields& f) override;
    /// The rectangle's centre on screen, for scripted '@' taps.
    [[nodiscard]] std::optional<glm::vec2> screenPoint() const override;

    /// The rectangle in local units relative to the object's origin.
    [[nodiscard]] virtual LocalRect localRect() const;
    /// Where the widget is on screen now (computed from the transforms up to the UI root).
    [[nodiscard]] WidgetFrame frame() const;
    /// The axis-aligned screen box around the widget, pixels from the bottom left.
    [[nodiscard]] ScreenRect screenRect() const;
    /// This widget's alpha times that of every widget above it.
    [[nodiscard]] float finalAlpha() const;
    /// True when the screen point lies on the widget's rectangle.
    [[nodiscard]] bool containsScreenPoint(glm::vec2 screen) const;

    /// Queues the widget's drawing; `alpha` is its final alpha. The base draws nothing.
    virtual void draw(Canvas& canvas, const WidgetFrame& frame, float alpha);
};

}  // namespace ph
