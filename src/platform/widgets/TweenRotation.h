#pragma once
#include <glm/vec3.hpp>

#include "platform/widgets/Tween.h"

namespace ph {

/// Turns the object through local Euler angles in degrees, interpolated angle by angle (0 to 360 is a full turn).
class TweenRotation : public Tween {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

    void fields(Fields& f) override;
    /// Tweens the object's local Euler angles from what they are to `to` over `duration` seconds, adding a rotation tween or restarting the one it has.
    static TweenRotation& begin(GameObject& obj, const glm::vec3& to, float duration);

protected:
    void sample(float t) override;
};

/// Tweens the object's local Euler angles from what they are to `to` over `duration` seconds, adding a rotation tween or restarting the one it has.
inline TweenRotation& tweenRotation(GameObject& obj, const glm::vec3& to, float duration) { return TweenRotation::begin(obj, to, duration); }

}  // namespace ph
