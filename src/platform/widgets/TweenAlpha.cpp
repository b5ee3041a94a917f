#include "platform/widgets/TweenAlpha.h"

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/widgets/Widget.h"

namespace ph {

void TweenAlpha::fields(Fields& f) {
    baseFields(f);
    f("from", from)("to", to);
}

TweenAlpha& TweenAlpha::begin(GameObject& obj, float target, float duration) {
    // Read before a fresh tween is added: adding it applies its own default start at once.
    const Widget* w = obj.getComponent<Widget>();
    const float here = w ? w->alpha : 1.0f;
    TweenAlpha& t = prepare<TweenAlpha>(obj, duration);
    t.from = here;
    t.to = target;
    t.start();
    return t;
}

void TweenAlpha::sample(float t) {
    Widget* w = gameObject().getComponent<Widget>();
    if (!w) {
        if (!warned_) Engine::get().log().debug("alpha tween on " + gameObject().path() + " has no widget to fade");
        warned_ = true;
        return;
    }
    w->alpha = from + (to - from) * t;
}

}  // namespace ph
