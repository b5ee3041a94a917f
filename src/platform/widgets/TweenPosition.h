#pragma once
#include <glm/vec3.hpp>

#include "platform/widgets/Tween.h"

namespace ph {

/// Moves the object's local position (virtual pixels for widgets, world units otherwise).
class TweenPosition : public Tween {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

    void fields(Fields& f) override;
    /// Tweens the object's local position from where it is to `to` over `duration` seconds, adding a position tween or restarting the one it has.
    static TweenPosition& begin(GameObject& obj, const glm::vec3& to, float duration);

protected:
    void sample(float t) override;
};

/// Tweens the object's local position from where it is to `to` over `duration` seconds, adding a position tween or restarting the one it has.
inline TweenPosition& tweenPosition(GameObject& obj, const glm::vec3& to, float duration) { return TweenPosition::begin(obj, to, duration); }

}  // namespace ph
