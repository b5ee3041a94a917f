#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// A ring of stars tilted 100 degrees about x, turning about its axis at 70 degrees a second.
/// It works on its local Euler angles, which keep the 100 as set (a rotation read back as world
/// angles would come out as 80 with y and z turned by 180).
class RotateStars : public ph::Behaviour {
public:
    static constexpr float kTilt = 100.0f;  ///< degrees about x
    static constexpr float kSpin = 70.0f;   ///< degrees a second about the ring's axis

    /// The ring turned on by this frame's share.
    void update() override;
};

}  // namespace game
