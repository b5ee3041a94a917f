#include "platform/widgets/TweenScale.h"

#include <glm/common.hpp>

#include "platform/core/Fields.h"

namespace ph {

void TweenScale::fields(Fields& f) {
    baseFields(f);
    f("from", from)("to", to);
}

TweenScale& TweenScale::begin(GameObject& obj, const glm::vec3& target, float duration) {
    // Read before a fresh tween is added: adding it applies its own default start at once.
    const auto here = obj.transform().localScale();
    TweenScale& t = prepare<TweenScale>(obj, duration);
    t.from = here;
    t.to = target;
    t.start();
    return t;
}

void TweenScale::sample(float t) { transform().setLocalScale(glm::mix(from, to, t)); }

}  // namespace ph
