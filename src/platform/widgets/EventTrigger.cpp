/*
 * Forwards the pointer events of its object to three authored callback lists, passing itself as
 * the source that current() reports from.
 */
#include "platform/widgets/EventTrigger.h"

#include "platform/core/Fields.h"

namespace ph {

void EventTrigger::fields(Fields& f) { f("onClick", onClick)("onPress", onPress)("onRelease", onRelease); }

void EventTrigger::onPointerPress(bool down) {
    if (down) onPress.run(*this, "onPress");
    else onRelease.run(*this, "onRelease");
}

void EventTrigger::onPointerClick() { onClick.run(*this, "onClick"); }

}  // namespace ph
