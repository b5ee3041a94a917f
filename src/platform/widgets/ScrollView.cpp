/*
 * Remembers where the view stood when it woke and leaves the scrolling itself to a SpringPanel on
 * the same object.
 */
#include "platform/widgets/ScrollView.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/widgets/SpringPanel.h"

namespace ph {

void ScrollView::fields(Fields& f) {
    Panel::fields(f);
    f("clip", clip);
}

void ScrollView::awake() {
    // Only the first wake records the position; a later one could catch the panel already
    // scrolled.
    if (restKnown_) return;
    rest_ = transform().localPosition();
    restKnown_ = true;
}

glm::vec3 ScrollView::restPosition() const { return restKnown_ ? rest_ : transform().localPosition(); }

SpringPanel& ScrollView::moveTo(const glm::vec3& localPosition, float strength) {
    return SpringPanel::begin(gameObject(), localPosition, strength);
}

}  // namespace ph
