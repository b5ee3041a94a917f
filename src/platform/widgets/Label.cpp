/*
 * Turns the widget's frame into one text draw, with the wrap width, when set, replacing the
 * widget's width in the local rectangle.
 */
#include "platform/widgets/Label.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/render/Canvas.h"

namespace ph {

void Label::fields(Fields& f) {
    Widget::fields(f);
    f("text", text)("fontSize", fontSize)("color", color)("alignX", alignX)("alignY", alignY)("wrapWidth", wrapWidth);
}

LocalRect Label::localRect() const {
    const float w = wrapWidth > 0.0f ? wrapWidth : size.x;
    return {-pivot.x * w, -pivot.y * size.y, w, size.y};
}

void Label::draw(Canvas& canvas, const WidgetFrame& frame, float alpha) {
    if (text.empty()) return;
    TextDraw d;
    d.text = text;
    d.rect = frame.drawRect();
    d.color = color;
    d.color.a = std::clamp(color.a * alpha, 0.0f, 1.0f);
    d.size = fontSize * std::abs(frame.scale.y);
    // The enums count from 0, so this gives -1, 0, 1 for left, center, right (and below for
    // bottom, middle, top); reordering them would shift the alignment.
    d.alignX = static_cast<int>(alignX) - 1;
    d.alignY = static_cast<int>(alignY) - 1;
    d.wrap = wrapWidth > 0.0f;
    canvas.drawText(CanvasLayer::Widgets, d);
}

}  // namespace ph
