/*
 * Scales a virtual screen to fit the real one and hands out the frame top-level widgets are placed
 * in. scaleFor picks one factor for both axes, frameFor builds a centred rectangle from it, and
 * frame and defaultFrame then cut the screen insets off. The insets are one value shared by every
 * root, so a change shows only in frames computed afterwards.
 */
#include "platform/widgets/UIRoot.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace ph {
namespace {

constexpr glm::vec2 kDefaultVirtualSize{720.0f, 1280.0f};
UIRoot::Insets gInsets;

// The frame's rectangle, shortened at the top and the bottom by the screen insets.
WidgetFrame inset(WidgetFrame f) {
    // Insets are screen pixels and the rectangle is virtual, hence the division: 100 pixels at
    // scale 2 take 50 units. With y up, only the bottom inset moves the rectangle's corner.
    const float top = gInsets.top / f.scale.y, bottom = gInsets.bottom / f.scale.y;
    f.rect.y += bottom;
    f.rect.h = std::max(0.0f, f.rect.h - top - bottom);
    return f;
}

// A 1080x2400 screen with a 720x1280 virtual size gives min(1.5, 1.875) = 1.5. Empty sizes give 1,
// which keeps the callers' divisions finite.
float scaleFor(glm::vec2 virtualSize, glm::ivec2 screen) {
    if (screen.x <= 0 || screen.y <= 0 || virtualSize.x <= 0.0f || virtualSize.y <= 0.0f) return 1.0f;
    return std::min(static_cast<float>(screen.x) / virtualSize.x, static_cast<float>(screen.y) / virtualSize.y);
}

}  // namespace

void UIRoot::fields(Fields& f) { f("virtualWidth", virtualWidth)("virtualHeight", virtualHeight); }

float UIRoot::scale() const { return scaleFor({virtualWidth, virtualHeight}, Engine::get().screenSize()); }

glm::vec2 UIRoot::virtualScreenSize() const { return glm::vec2(Engine::get().screenSize()) / scale(); }

glm::vec2 UIRoot::screenToVirtual(glm::vec2 screen) const {
    return (screen - glm::vec2(Engine::get().screenSize()) * 0.5f) / scale();
}

glm::vec2 UIRoot::virtualToScreen(glm::vec2 virtualPoint) const {
    return glm::vec2(Engine::get().screenSize()) * 0.5f + virtualPoint * scale();
}

WidgetFrame UIRoot::frame() const {
    return inset(frameFor({virtualWidth, virtualHeight}, Engine::get().screenSize()));
}

void UIRoot::setScreenInsets(Insets insets) noexcept { gInsets = insets; }

UIRoot::Insets UIRoot::screenInsets() noexcept { return gInsets; }

WidgetFrame UIRoot::frameFor(glm::vec2 virtualSize, glm::ivec2 screen) {
    const float s = scaleFor(virtualSize, screen);
    const glm::vec2 size = glm::vec2(screen) / s;
    WidgetFrame f;
    f.origin = glm::vec2(screen) * 0.5f;
    f.scale = {s, s};
    f.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return f;
}

WidgetFrame UIRoot::defaultFrame() { return inset(frameFor(kDefaultVirtualSize, Engine::get().screenSize())); }

}  // namespace ph
