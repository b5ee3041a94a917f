/*
 * Keeps an on/off state that clicks flip, and derives the sprite from it.
 */
#include "platform/widgets/ToggleButton.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace ph {

void ToggleButton::fields(Fields& f) {
    f("onSprite", onSprite)("offSprite", offSprite)("isOn", isOn)("onToggle", onToggle);
}

void ToggleButton::onPointerClick() { setOn(!isOn); }

void ToggleButton::setOn(bool on, bool notify) {
    // Setting the current state again runs no callbacks, so a callback that repeats it cannot
    // loop.
    if (on == isOn) return;
    isOn = on;
    refreshVisual();
    if (notify) onToggle.run(*this, "onToggle");
}

void ToggleButton::refreshVisual() {
    const SpriteRef& name = isOn ? onSprite : offSprite;
    showSprite(name);
}

}  // namespace ph
