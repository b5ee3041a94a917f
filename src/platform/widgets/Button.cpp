/*
 * Tracks press and hover from the pointer events and derives the button's state and sprite from
 * them on demand, so no stored state can go stale. A click runs onClick with gCurrent set to this
 * button.
 */
#include "platform/widgets/Button.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace ph {
namespace {
Button* gCurrent = nullptr;
}

void Button::fields(Fields& f) {
    f("normalSprite", normalSprite)("hoverSprite", hoverSprite)("pressedSprite", pressedSprite);
    f("disabledSprite", disabledSprite)("interactable", interactable)("onClick", onClick);
}

void Button::onPointerPress(bool down) {
    pressed_ = down;
    if (down && isClickable()) playClick();
}

void Button::onPointerHover(bool over) { over_ = over; }

void Button::onPointerClick() {
    if (!isClickable()) return;
    Button* const previous = gCurrent;
    // A callback may click another button; restoring the previous value afterwards makes current()
    // right again for the outer one.
    gCurrent = this;
    onClick.run(*this, "onClick");
    gCurrent = previous;
}

// Otherwise a button disabled while held would show as pressed when enabled again.
void Button::onDisable() { pressed_ = over_ = false; }

bool Button::isClickable() const noexcept { return interactable && isActiveAndEnabled(); }

Button::State Button::state() const noexcept {
    if (!interactable || !enabled()) return State::Disabled;
    // Dragging off a held button shows Normal, and coming back shows Pressed again.
    if (pressed_ && over_) return State::Pressed;
    if (over_) return State::Hover;
    return State::Normal;
}

const SpriteRef& Button::stateSprite() const noexcept {
    const SpriteRef* name = &normalSprite;
    switch (state()) {
        case State::Normal: break;
        case State::Hover: name = &hoverSprite; break;
        case State::Pressed: name = &pressedSprite; break;
        case State::Disabled: name = &disabledSprite; break;
    }
    return name->empty() ? normalSprite : *name;
}

void Button::refreshVisual() {
    const SpriteRef& name = stateSprite();
    showSprite(name);
}

Button* Button::current() noexcept { return gCurrent; }

}  // namespace ph
