/*
 * Lays out and paints the banner strip. Sizes are computed from the screen passed in on each call,
 * so a rotated or resized screen needs no update here, and draw() starts from the same stripRect()
 * that reservedRect() reports to keep widgets clear.
 */
#include "platform/services/BannerOverlay.h"

#include <algorithm>

namespace ph {
namespace {
constexpr Color kStrip{0.93f, 0.94f, 0.97f, 1.0f};
constexpr Color kAd{1.0f, 0.86f, 0.45f, 1.0f};

// A 1080x1920 screen gives 3 pixels per unit, so a Standard strip is 150 pixels high and a Large
// one 300.
float pixelsPerDp(glm::vec2 screen) { return std::min(screen.x, screen.y) / 360.0f; }
}  // namespace

ScreenRect BannerOverlay::stripRect(glm::vec2 screen) const {
    const float h = (size_ == BannerSize::Large ? 100.0f : 50.0f) * pixelsPerDp(screen);
    return {0.0f, position_ == BannerPosition::Top ? screen.y - h : 0.0f, screen.x, h};
}

void BannerOverlay::draw(Canvas& canvas, glm::vec2 screen) const {
    const ScreenRect strip = stripRect(screen);
    SpriteDraw d;
    d.sprite = kFillSprite;
    d.rect = strip;
    d.color = kStrip;
    canvas.drawSprite(CanvasLayer::Overlay, d);
    const float w = std::min(strip.w, 320.0f * pixelsPerDp(screen));
    // Centres the ad: 960 pixels wide on a 1080 strip leaves 60 on each side.
    const ScreenRect ad{strip.x + (strip.w - w) * 0.5f, strip.y + strip.h * 0.06f, w, strip.h * 0.88f};
    d.sprite = kPanelSprite;
    d.rect = ad;
    d.color = kAd;
    canvas.drawSprite(CanvasLayer::Overlay, d);
    drawLabel(canvas, "AD  Your banner here", ad, std::min(ad.h * 0.42f, 40.0f), kOverlayInk);
}

}  // namespace ph
