#include "platform/widgets/TweenRotation.h"

#include <glm/common.hpp>

#include "platform/core/Fields.h"

namespace ph {

void TweenRotation::fields(Fields& f) {
    baseFields(f);
    f("from", from)("to", to);
}

TweenRotation& TweenRotation::begin(GameObject& obj, const glm::vec3& target, float duration) {
    TweenRotation& t = prepare<TweenRotation>(obj, duration);
    t.from = obj.transform().localEulerAngles();
    t.to = target;
    t.start();
    return t;
}

void TweenRotation::sample(float t) { transform().setLocalEulerAngles(glm::mix(from, to, t)); }

}  // namespace ph
