/*
 * Runs a full-screen advert from one clock: tick() adds up elapsed_, and the close button,
 * countdown and progress bar are worked out from it at each use. A tap on the close button, the
 * back key or the end of a rewarded video leads to finish(), which reports the outcome. done_
 * marks the end, after which the clock stands still.
 */
#include "platform/services/AdOverlay.h"

#include <algorithm>
#include <cmath>

namespace ph {
namespace {
constexpr Color kBadge{0.95f, 0.55f, 0.15f, 1.0f};
constexpr Color kTrack{0.82f, 0.84f, 0.9f, 1.0f};
constexpr Color kProgress{0.3f, 0.72f, 0.4f, 1.0f};

// A horizontal band of the card, `top` and `height` as fractions of the card's height from its top.
ScreenRect band(const ScreenRect& card, float top, float height) {
    // Screen y grows upwards while `top` counts down from the card's upper edge: top 0.05 and
    // height 0.08 put the band's lower edge at 0.87 of the card's height.
    const float pad = card.w * 0.08f;
    return {card.x + pad, card.y + card.h * (1.0f - top - height), card.w - 2.0f * pad, card.h * height};
}
}  // namespace

AdOverlay::AdOverlay(Kind kind, std::function<void(bool)> onClosed) : kind_(kind), onClosed_(std::move(onClosed)) {}

void AdOverlay::tick(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // The tolerance ends the video on the frame where summed frame times round to just under the
    // full length.
    if (kind_ == Kind::Rewarded && elapsed_ >= kVideoLength - 1e-4f) finish(true);
}

void AdOverlay::pointerDown(glm::vec2 p, glm::vec2 screen) {
    // A press made before the button appears does not arm it, even if the finger lifts after
    // kCloseDelay.
    armed_ = closeable() && closeButtonRect(screen).contains(p);
}

void AdOverlay::pointerUp(glm::vec2 p, glm::vec2 screen) {
    const bool hit = armed_ && closeButtonRect(screen).contains(p);
    armed_ = false;
    if (hit) finish(false);
}

void AdOverlay::backKey() {
    if (closeable()) finish(false);
}

void AdOverlay::finish(bool completed) {
    if (done_) return;
    // Set before the callback runs, so a call back into this overlay from there cannot report a
    // second time.
    done_ = true;
    if (onClosed_) onClosed_(completed);
}

void AdOverlay::draw(Canvas& canvas, glm::vec2 screen) const {
    drawBackdrop(canvas, screen);
    const ScreenRect card = cardRect(screen);
    drawCard(canvas, card);
    drawLabel(canvas, kind_ == Kind::Rewarded ? "AD - VIDEO" : "AD", band(card, 0.05f, 0.08f), card.h * 0.05f, kBadge);
    if (kind_ == Kind::Rewarded) drawVideo(canvas, card);
    else drawInterstitial(canvas, card);
    if (closeable()) drawCloseButton(canvas, closeButtonRect(screen));
}

void AdOverlay::drawInterstitial(Canvas& canvas, const ScreenRect& card) const {
    drawLabel(canvas, "Your advert here", band(card, 0.2f, 0.14f), card.h * 0.075f, kOverlayInk);
    drawLabel(canvas, "Adverts show up between rooms.", band(card, 0.42f, 0.12f), card.h * 0.045f, kOverlayInk, true);
    if (closeable())
        drawLabel(canvas, "Tap the cross to go back to your pet.", band(card, 0.7f, 0.14f), card.h * 0.04f, kOverlayInk, true);
}

void AdOverlay::drawVideo(Canvas& canvas, const ScreenRect& card) const {
    const float left = std::max(0.0f, kVideoLength - elapsed_);
    drawLabel(canvas, "Thanks for watching!", band(card, 0.17f, 0.16f), card.h * 0.05f, kOverlayInk, true);
    // Rounding up makes 4.2 seconds left read as 5, and 0 shows only once the time is up.
    drawLabel(canvas, std::to_string(static_cast<int>(std::ceil(left))), band(card, 0.36f, 0.28f), card.h * 0.22f,
              kOverlayInk);
    const ScreenRect track = band(card, 0.78f, 0.06f);
    SpriteDraw bar;
    bar.sprite = kFillSprite;
    bar.rect = track;
    bar.color = kTrack;
    canvas.drawSprite(CanvasLayer::Overlay, bar);
    bar.color = kProgress;
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = std::clamp(elapsed_ / kVideoLength, 0.0f, 1.0f);
    canvas.drawSprite(CanvasLayer::Overlay, bar);
}

}  // namespace ph
