#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/widgets/CallbackList.h"

namespace ph {

class GameObject;

/// Springs its object's local position to a target: each frame the remaining distance shrinks by
/// the factor exp(-strength * dt) (so a strength of 8 covers about 98% of the way in half a
/// second, whatever the frame rate). Within 0.01 units it lands exactly on the target, turns
/// itself off and runs `onFinished`. Ticks in scaled time with the tweens (frame step 7).
class SpringPanel : public Component {
public:
    glm::vec3 target{0.0f};
    float strength = 8.0f;  ///< per second; 0 or less jumps to the target at once
    CallbackList onFinished;

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Starts (or retargets) the spring move of an object to a local position.
    static SpringPanel& begin(GameObject& obj, const glm::vec3& target, float strength);

    /// Advances by `dt` seconds of scaled time (the service calls it each frame).
    void tick(float dt);
};

}  // namespace ph
