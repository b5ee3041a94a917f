/*
 * Answers placement and opacity questions for a single widget straight from the object tree,
 * without a built layout. Position queries go through frame, which recomputes the chain of
 * transforms on each call, so callers needing several answers can keep the frame.
 */
#include "platform/widgets/Widget.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/WidgetFields.h"
#include "platform/widgets/WidgetLayout.h"

namespace ph {

void Widget::fields(Fields& f) {
    f("size", size)("pivot", pivot)("anchor", anchor)("depth", depth)("alpha", alpha)("blocksInput", blocksInput)("stretch", stretch);
}

std::optional<glm::vec2> Widget::screenPoint() const { return frame().centre(); }

LocalRect Widget::localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

WidgetFrame Widget::frame() const {
    WidgetFrame f = WidgetLayout::objectFrame(gameObject());
    // A stretched placer's frame already covers its parent's rectangle.
    if (!stretch || WidgetLayout::placerOf(gameObject()) != this) f.rect = localRect();
    return f;
}

ScreenRect Widget::screenRect() const { return frame().bounds(); }

float Widget::finalAlpha() const {
    float a = alpha;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (const Widget* w = WidgetLayout::placerOf(*o)) a *= w->alpha;
        // Checked after multiplying, so a widget on the root object still counts, while those
        // above it do not.
        if (WidgetLayout::isRoot(*o)) break;
    }
    return a;
}

bool Widget::containsScreenPoint(glm::vec2 screen) const { return frame().contains(screen); }

void Widget::draw(Canvas&, const WidgetFrame&, float) {}

}  // namespace ph
