#pragma once
#include <glm/vec3.hpp>

#include "platform/widgets/Tween.h"

namespace ph {

/// Scales the object (its local scale).
class TweenScale : public Tween {
public:
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

    void fields(Fields& f) override;
    /// Tweens the object's local scale from what it is to `to` over `duration` seconds, adding a scale tween or restarting the one it has.
    static TweenScale& begin(GameObject& obj, const glm::vec3& to, float duration);

protected:
    void sample(float t) override;
};

/// Tweens the object's local scale from what it is to `to` over `duration` seconds, adding a scale tween or restarting the one it has.
inline TweenScale& tweenScale(GameObject& obj, const glm::vec3& to, float duration) { return TweenScale::begin(obj, to, duration); }

}  // namespace ph
