#include "platform/widgets/PointerHandler.h"

#include "platform/core/GameObject.h"
#include "platform/widgets/Widget.h"

namespace ph {

std::optional<glm::vec2> PointerHandler::screenPoint() const {
    if (Widget* w = widget()) return w->screenPoint();
    return std::nullopt;
}

Widget* PointerHandler::widget() const { return gameObject().getComponent<Widget>(); }

}  // namespace ph
