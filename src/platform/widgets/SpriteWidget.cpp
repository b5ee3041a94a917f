/*
 * Turns the widget's frame, tint and fill into one sprite draw, and draws nothing without a sprite
 * name.
 */
#include "platform/widgets/SpriteWidget.h"

#include <algorithm>

#include "platform/core/Fields.h"

namespace ph {

void SpriteWidget::fields(Fields& f) {
    Widget::fields(f);
    f("sprite", sprite)("color", color)("fillAmount", fillAmount)("fillMethod", fillMethod);
}

void SpriteWidget::draw(Canvas& canvas, const WidgetFrame& frame, float alpha) {
    if (sprite.empty()) return;
    SpriteDraw d;
    d.sprite = sprite;
    d.rect = frame.drawRect();
    d.color = color;
    // The tint's alpha multiplies the widget's: 0.5 under a widget at 0.5 draws at 0.25.
    d.color.a = std::clamp(color.a * alpha, 0.0f, 1.0f);
    d.fill = fillMethod;
    d.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    d.rotation = frame.rotation;
    canvas.drawSprite(CanvasLayer::Widgets, d);
}

}  // namespace ph
