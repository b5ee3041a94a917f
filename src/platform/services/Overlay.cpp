/*
 * Shared layout and drawing for full-screen overlays: rectangles are computed from the screen size
 * alone, and every helper draws on the Overlay canvas layer.
 */
#include "platform/services/Overlay.h"

#include <algorithm>

namespace ph {
namespace {
constexpr Color kBackdrop{0.07f, 0.09f, 0.18f, 0.92f};
constexpr Color kCard{1.0f, 0.98f, 0.93f, 1.0f};
constexpr Color kCloseTint{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

ScreenRect Overlay::closeButtonRect(glm::vec2 screen) {
    // Scales with the shorter side but never below 64: at 1280 x 720 the side is 96 and the margin
    // 24, giving x 1160 and y 600. The floor applies when the shorter side is under 480.
    const float side = std::max(64.0f, std::min(screen.x, screen.y) * (96.0f / 720.0f));
    const float margin = side * 0.25f;
    return {screen.x - margin - side, screen.y - margin - side, side, side};
}

ScreenRect Overlay::cardRect(glm::vec2 screen) {
    // Both limits keep the card on screen in either orientation: 1280 x 720 gives 432 x 403.2, and
    // 720 x 1280 gives 604.8 x 716.8. The 1.35 ratio takes over on very narrow screens.
    const float w = std::min(screen.x * 0.84f, screen.y * 0.6f);
    const float h = std::min(screen.y * 0.56f, w * 1.35f);
    return {(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h};
}

void Overlay::drawBackdrop(Canvas& canvas, glm::vec2 screen) {
    SpriteDraw d;
    d.sprite = kFillSprite;
    d.rect = {0.0f, 0.0f, screen.x, screen.y};
    d.color = kBackdrop;
    canvas.drawSprite(CanvasLayer::Overlay, d);
}

void Overlay::drawCard(Canvas& canvas, const ScreenRect& card) {
    SpriteDraw d;
    d.sprite = kPanelSprite;
    d.rect = card;
    d.color = kCard;
    canvas.drawSprite(CanvasLayer::Overlay, d);
}

void Overlay::drawCloseButton(Canvas& canvas, const ScreenRect& button) {
    SpriteDraw d;
    d.sprite = kCloseSprite;
    d.rect = button;
    d.color = kCloseTint;
    canvas.drawSprite(CanvasLayer::Overlay, d);
}

void Overlay::drawLabel(Canvas& canvas, const std::string& text, const ScreenRect& rect, float size, Color color,
                        bool wrap) {
    TextDraw t;
    t.text = text;
    t.rect = rect;
    t.color = color;
    t.size = size;
    t.wrap = wrap;
    canvas.drawText(CanvasLayer::Overlay, t);
}

}  // namespace ph
