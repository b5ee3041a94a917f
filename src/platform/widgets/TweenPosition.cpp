#include "platform/widgets/TweenPosition.h"

#include <glm/common.hpp>

#include "platform/core/Fields.h"

namespace ph {

void TweenPosition::fields(Fields& f) {
    baseFields(f);
    f("from", from)("to", to);
}

TweenPosition& TweenPosition::begin(GameObject& obj, const glm::vec3& target, float duration) {
    // Read before a fresh tween is added: adding it applies its own default start at once.
    const auto here = obj.transform().localPosition();
    TweenPosition& t = prepare<TweenPosition>(obj, duration);
    t.from = here;
    t.to = target;
    t.start();
    return t;
}

void TweenPosition::sample(float t) { transform().setLocalPosition(glm::mix(from, to, t)); }

}  // namespace ph
