/*
 * Calls one binding for each pointer event and tracks the held state that picks the sprite.
 */
#include "platform/widgets/TouchItem.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace ph {

void TouchItem::fields(Fields& f) {
    f("onPress", onPress)("onClick", onClick)("onRelease", onRelease)("upSprite", upSprite)("downSprite", downSprite);
}

void TouchItem::call(const Binding& b) {
    if (!b.method.empty()) b.call();
}

void TouchItem::onPointerPress(bool down) {
    // Set before the binding runs, so the called method already sees the new isPressed().
    pressed_ = down;
    if (down) playClick();
    call(down ? onPress : onRelease);
}

void TouchItem::onPointerClick() { call(onClick); }

// Disabling in mid-press ends the held look without calling onRelease.
void TouchItem::onDisable() { pressed_ = false; }

void TouchItem::refreshVisual() {
    const SpriteRef& name = pressed_ && !downSprite.empty() ? downSprite : upSprite;
    showSprite(name);
}

}  // namespace ph
