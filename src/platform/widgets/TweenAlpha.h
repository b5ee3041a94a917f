#pragma once
#include "platform/widgets/Tween.h"

namespace ph {

/// Fades the widget on its object (its `alpha`, which also fades every widget below it).
class TweenAlpha : public Tween {
public:
    float from = 1.0f;
    float to = 1.0f;

    void fields(Fields& f) override;
    /// Tweens the widget's alpha from what it is to `to` over `duration` seconds, adding an alpha
    /// tween or restarting the one it has.
    static TweenAlpha& begin(GameObject& obj, float to, float duration);

protected:
    void sample(float t) override;

private:
    bool warned_ = false;
};

/// Tweens the widget's alpha from what it is to `to` over `duration` seconds.
inline TweenAlpha& tweenAlpha(GameObject& obj, float to, float duration) { return TweenAlpha::begin(obj, to, duration); }

}  // namespace ph
