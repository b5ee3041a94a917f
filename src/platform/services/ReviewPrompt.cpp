/*
 * Lays out and runs a modal star prompt. The same rectangles serve drawing and hit testing, both
 * computed from the screen size on each call, so what is seen is what can be pressed. A press
 * stores its target in pressed_, the release compares against it, and finish() reports the result
 * once; the overlay then counts as finished and its owner may remove it.
 */
#include "platform/services/ReviewPrompt.h"

namespace ph {
namespace {
constexpr Color kStar{1.0f, 0.78f, 0.2f, 1.0f};
constexpr int kNotNow = 6;

ScreenRect promptCard(glm::vec2 screen) {
    ScreenRect card = Overlay::cardRect(screen);
    // The shorter card stays centred on the full one: a height of 1000 becomes 620, moved up by
    // 190.
    const float h = card.h * 0.62f;  // a lower card than an ad's
    return {card.x, card.y + (card.h - h) * 0.5f, card.w, h};
}
}  // namespace

ScreenRect ReviewPrompt::starRect(glm::vec2 screen, int n) {
    const ScreenRect card = promptCard(screen);
    // For a card 650 wide a star is 100 and a gap 25, so the row takes 600 and starts 25 in from
    // the card's edge.
    const float side = card.w / 6.5f;
    const float gap = side * 0.25f;
    const float left = card.x + (card.w - 5.0f * side - 4.0f * gap) * 0.5f;
    return {left + static_cast<float>(n - 1) * (side + gap), card.y + card.h * 0.4f, side, side};
}

ScreenRect ReviewPrompt::notNowRect(glm::vec2 screen) {
    const ScreenRect card = promptCard(screen);
    const float w = card.w * 0.5f;
    return {card.x + (card.w - w) * 0.5f, card.y + card.h * 0.08f, w, card.h * 0.2f};
}

int ReviewPrompt::targetAt(glm::vec2 p, glm::vec2 screen) {
    for (int n = 1; n <= 5; ++n)
        if (starRect(screen, n).contains(p)) return n;
    return notNowRect(screen).contains(p) ? kNotNow : 0;
}

void ReviewPrompt::pointerDown(glm::vec2 p, glm::vec2 screen) { pressed_ = targetAt(p, screen); }

void ReviewPrompt::pointerUp(glm::vec2 p, glm::vec2 screen) {
    const int target = targetAt(p, screen);
    // Press and release must land on the same target; sliding from one star to another gives
    // nothing.
    const bool hit = target != 0 && target == pressed_;
    pressed_ = 0;
    if (hit) finish(target == kNotNow ? 0 : target);
}

void ReviewPrompt::finish(int stars) {
    if (done_) return;
    // Set before the callback runs, so a finish() called from inside it returns at once.
    done_ = true;
    if (onClosed_) onClosed_(stars);
}

void ReviewPrompt::draw(Canvas& canvas, glm::vec2 screen) const {
    drawBackdrop(canvas, screen);
    const ScreenRect card = promptCard(screen);
    drawCard(canvas, card);
    const float pad = card.w * 0.08f;
    drawLabel(canvas, "Enjoying the game?", {card.x + pad, card.y + card.h * 0.76f, card.w - 2 * pad, card.h * 0.16f},
              card.h * 0.1f, kOverlayInk);
    for (int n = 1; n <= 5; ++n) {
        SpriteDraw star;
        star.sprite = kStarSprite;
        star.rect = starRect(screen, n);
        star.color = kStar;
        canvas.drawSprite(CanvasLayer::Overlay, star);
    }
    SpriteDraw button;
    button.sprite = kPanelSprite;
    button.rect = notNowRect(screen);
    button.color = kOverlayButton;
    canvas.drawSprite(CanvasLayer::Overlay, button);
    drawLabel(canvas, "Not now", button.rect, button.rect.h * 0.45f, kOverlayButtonText);
}

}  // namespace ph
