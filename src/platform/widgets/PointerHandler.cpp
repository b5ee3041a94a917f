/*
 * Gives pointer components access to the widget on their own object: its screen point, its sprite
 * and the click sound of the widget service.
 */
#include "platform/widgets/PointerHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/WidgetService.h"

namespace ph {

void PointerHandler::awake() {
    if (!widget())
        Engine::get().log().debug(typeName() + " on " + gameObject().path() +
                                  " has no widget on its object: nothing can touch it");
}

std::optional<glm::vec2> PointerHandler::screenPoint() const {
    if (Widget* w = widget()) return w->screenPoint();
    return std::nullopt;
}

Widget* PointerHandler::widget() const { return gameObject().getComponent<Widget>(); }

void PointerHandler::playClick() {
    if (WidgetService* widgets = service<WidgetService>()) widgets->playClick();
}

void PointerHandler::showSprite(const SpriteRef& name) {
    if (name.empty()) return;
    SpriteWidget* s = sprite_.get();
    // The handle is renewed when its widget is gone or about to go, so a replacement sprite widget
    // is picked up on a later call.
    if (!s || s->destroyMarked()) {
        s = gameObject().getComponent<SpriteWidget>();
        sprite_ = Handle<SpriteWidget>(s);
    }
    // Handlers call this from refreshVisual every frame, so the name is written only when it
    // differs.
    if (s && s->sprite != name) s->sprite = name;
}

}  // namespace ph
