#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// A water surface that sinks slowly (0.03 units a second) and comes to rest at world y -0.25.
class WaterMotion : public ph::Behaviour {
public:
    /// Where the surface stops, world y.
    static constexpr float kRestY = -0.25f;
    /// How fast it sinks, world units a second.
    static constexpr float kSinkSpeed = 0.03f;

    void update() override;
};

}  // namespace game
