#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// The playground's trampoline (also the large-pet scene's): whatever body lands on it is sent up
/// again with the same push that launched the pet. In the rooms a bounce also shakes the mat,
/// restarts the controller's jump and sounds the jump.
class Trampoline : public ph::Behaviour {
public:
    /// Up to this upward speed (units a second) a body touching the mat counts as landing. The
    /// contact is reported after the step that stopped the falling body, so its speed then is
    /// about 0, often a little above (4e-7, or up to about 0.4 while the solver pushes it out of
    /// the mat); a body that really rises moves at 12 or more.
    static constexpr float kRisingSpeed = 1.0f;

    void onCollisionEnter(const ph::Collision& collision) override;
};

}  // namespace game
