/*
 * Answers immediate-mode buttons from one snapshot of the pointer and draws them on the canvas.
 * dispatchPointer takes the snapshot and claims a press, then the button and label calls run
 * between beginGui and endGui. The rectangles gathered in one pass become the hit areas for the
 * next press, since a press is claimed before the new pass has placed its buttons.
 */
#include "platform/gui/GuiService.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace ph {
GuiService::GuiService() = default;
GuiService::~GuiService() = default;

void GuiService::onSceneLoading(const Value&) {
    pressOwned_ = false;
    lastButtons_.clear();
}

void GuiService::dispatchPointer() {
    const Input& in = Input::get();
    blocked_ = in.blocked();
    down_ = !blocked_ && in.rawDown();
    held_ = !blocked_ && in.rawHeld();
    up_ = !blocked_ && in.rawUp();
    cancelled_ = up_ && Input::getTouch(0).phase == TouchPhase::Canceled;
    // Until the pointer first acts or moves, its default (0, 0) must not hover a button in the
    // bottom left corner.
    if (down_ || held_ || up_ || in.rawPosition() != pointer_) pointerKnown_ = true;
    pointer_ = in.rawPosition();
    if (blocked_) pressOwned_ = false;
    if (!down_) return;
    pressAt_ = pointer_;
    pressOwned_ = false;
    // The GUI draws above everything else: a press on one of its buttons is its own.
    for (const ScreenRect& r : lastButtons_)
        if (r.contains(pointer_)) pressOwned_ = true;
    if (pressOwned_) Input::get().setPressTaken(true);
}

void GuiService::beginGui() {
    inPass_ = true;
    clickUsed_ = false;
    buttons_.clear();
}

void GuiService::endGui() {
    inPass_ = false;
    lastButtons_.swap(buttons_);
    // Ownership lasts through the release pass, because button() still needs it to recognise the
    // click.
    if (up_) pressOwned_ = false;
}

void GuiService::requireGuiPass() const {
    PH_ASSERT(inPass_, "Gui controls are drawn from onGUI() only");
}

ScreenRect GuiService::toScreen(const Gui::Rect& r) const {
    // Flips y to the rectangle's bottom edge: on a 600 pixel high screen, y 10 with h 40 becomes
    // 550.
    const float screenHeight = static_cast<float>(Engine::get().screenSize().y);
    return {r.x, screenHeight - r.y - r.h, r.w, r.h};
}

bool GuiService::button(const Gui::Rect& r, const std::string& text) {
    requireGuiPass();
    const ScreenRect rect = toScreen(r);
    buttons_.push_back(rect);
    // Tested against this pass's rectangle, so a button that moved away from the press point does
    // not click.
    const bool pressedHere = pressOwned_ && rect.contains(pressAt_);
    const bool over = pointerKnown_ && !blocked_ && rect.contains(pointer_);
    bool clicked = false;
    if (up_ && pressedHere && over && !cancelled_ && !clickUsed_) {
        clicked = true;
        clickUsed_ = true;
    }
    // Without a canvas nothing is drawn, but the click is still answered.
    if (Canvas* canvas = Canvas::get()) {
        SpriteDraw bg;
        bg.rect = rect;
        bg.sprite = held_ && pressedHere && over ? style_.buttonPressedSprite
                    : over                       ? style_.buttonHoverSprite
                                                 : style_.buttonSprite;
        canvas->drawSprite(CanvasLayer::Gui, bg);
        TextDraw t;
        t.text = text;
        t.rect = rect;
        t.color = style_.textColor;
        t.size = style_.textSize;
        canvas->drawText(CanvasLayer::Gui, t);
    }
    return clicked;
}

void GuiService::label(const Gui::Rect& r, const std::string& text) {
    requireGuiPass();
    Canvas* canvas = Canvas::get();
    if (!canvas) return;
    TextDraw t;
    t.text = text;
    t.rect = toScreen(r);
    t.color = style_.textColor;
    t.size = style_.textSize;
    t.alignX = -1;
    t.alignY = 1;
    t.wrap = true;
    canvas->drawText(CanvasLayer::Gui, t);
}

}  // namespace ph
