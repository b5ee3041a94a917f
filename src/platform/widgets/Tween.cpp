/*
 * Advances a progress factor between 0 and 1 and hands its eased value to sample(), which the
 * derived tween applies to its property. Enabling registers the tween with the widget service,
 * which then ticks it; disabling takes it out but keeps the progress. The direction decides which
 * end a run starts from, and begun_ and finished_ decide whether enabling resumes or starts over.
 */
#include "platform/widgets/Tween.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/widgets/WidgetService.h"

namespace ph {
namespace {
// Frame times are sums of 1/fps: a run that lands a hair short of its end still ends.
constexpr float kEndSlack = 1e-4f;
}

void Tween::baseFields(Fields& f) {
    f("duration", duration)("delay", delay)("style", style)("easing", easing)("ignoreTimeScale", ignoreTimeScale);
    f("onFinished", onFinished);
}

void Tween::fields(Fields& f) { baseFields(f); }

void Tween::onEnable() {
    if (auto* s = service<WidgetService>()) s->addTween(*this);
    if (!begun_ || finished_) resetToBeginning();
}

void Tween::onDisable() {
    if (auto* s = service<WidgetService>()) s->removeTween(*this);
}

void Tween::play(bool forward) {
    direction_ = forward ? 1 : -1;
    // Away from that end, a begun run turns round where it stands: at factor 0.3, playing in
    // reverse goes from 0.3 down to 0.
    const bool atEnd = forward ? factor_ >= 1.0f : factor_ <= 0.0f;
    if (!begun_ || finished_ || atEnd) resetToBeginning();
    setEnabled(true);
}

void Tween::start() {
    resetToBeginning();
    setEnabled(true);
    // A delay still counts here: tick() returns early while any of it is left.
    if (duration <= 0.0f) tick(0.0f, 0.0f);  // no time to take: straight to the end
}

void Tween::resetToBeginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delayLeft_ = delay;
    begun_ = true;
    finished_ = false;
    sample(eased(factor_));
}

void Tween::rewind() {
    setEnabled(false);
    // Set before the reset, which would otherwise start a reversed tween at factor 1.
    direction_ = 1;
    resetToBeginning();
}

void Tween::remove() {
    setEnabled(false);
    Engine::get().world().destroy(*this);
}

float Tween::eased(float t) const noexcept {
    switch (easing) {
        case Ease::Linear: return t;
        case Ease::EaseIn: return t * t;
        case Ease::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        // Two parabolas that meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::EaseInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

void Tween::tick(float scaledDt, float unscaledDt) {
    if (!begun_ || finished_ || destroyMarked()) return;
    float dt = ignoreTimeScale ? unscaledDt : scaledDt;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // With 0.1 s of delay left and a frame of 0.25 s, the run itself gets 0.15 s.
        dt = -delayLeft_;  // the part of the frame after the delay
        delayLeft_ = 0.0f;
    }
    if (duration <= 0.0f) {
        factor_ = direction_ > 0 ? 1.0f : 0.0f;
        if (style != Style::Once) return sample(eased(factor_));
    } else {
        factor_ += static_cast<float>(direction_) * dt / duration;
    }
    switch (style) {
        case Style::Once: {
            const bool done = direction_ > 0 ? factor_ >= 1.0f - kEndSlack : factor_ <= kEndSlack;
            if (!done) break;
            factor_ = direction_ > 0 ? 1.0f : 0.0f;
            sample(eased(factor_));
            finished_ = true;
            // The state is final before the callbacks run, so one of them can play the tween
            // again.
            setEnabled(false);
            onFinished.run(*this, "onFinished");
            return;
        }
        // Wraps both ways and keeps the overshoot: 1.25 becomes 0.25, and -0.25 becomes 0.75 in
        // reverse.
        case Style::Loop: factor_ -= std::floor(factor_); break;
        case Style::PingPong:
            // Reflects the overshoot at each end, 1.25 becoming 0.75 on the way back; it repeats
            // because a long frame can cross several ends.
            while (factor_ > 1.0f || factor_ < 0.0f) {
                if (factor_ > 1.0f) {
                    factor_ = 2.0f - factor_;
                    direction_ = -1;
                } else {
                    factor_ = -factor_;
                    direction_ = 1;
                }
            }
            break;
    }
    sample(eased(factor_));
}

}  // namespace ph
