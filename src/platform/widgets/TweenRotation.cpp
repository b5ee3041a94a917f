#include "platform/widgets/TweenRotation.h"

#include <glm/common.hpp>

#include "platform/core/Fields.h"

namespace ph {

void TweenRotation::fields(Fields& f) {
    baseFields(f);
    f("from", from)("to", to);
}

TweenRotation& TweenRotation::begin(GameObject& obj, const glm::vec3& target, float duration) {
    // Read before a fresh tween is added: adding it applies its own default start at once.
    const auto here = obj.transform().localEulerAngles();
    TweenRotation& t = prepare<TweenRotation>(obj, duration);
    t.from = here;
    t.to = target;
    t.start();
    return t;
}

void TweenRotation::sample(float t) { transform().setLocalEulerAngles(glm::mix(from, to, t)); }

}  // namespace ph
