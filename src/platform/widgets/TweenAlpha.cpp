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
    TweenAlpha& t = prepare<TweenAlpha>(obj, duration);
    const Widget* w = obj.getComponent<Widget>();
    t.from = w ? w->alpha : 1.0f;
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
