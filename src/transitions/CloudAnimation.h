#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// A cloud drifting right across the sky at 2 units a second of its parent's space, towards
/// (10, 8, 0); once there it starts again 20 units behind its partner. Two clouds that name each
/// other as partner make an endless band: place the band with their parent (its position and
/// scale), so that the clouds turn round out of sight.
class CloudAnimation : public ph::Behaviour {
public:
    static constexpr float kSpeed = 2.0f;           ///< units a second, local
    static constexpr float kArrived = 0.5f;         ///< distance at which the cloud starts again
    static constexpr float kBehindPartner = 20.0f;  ///< how far behind its partner it starts again

    // Authored.
    ph::Handle<ph::GameObject> targetCloud;  ///< the partner cloud; without one it starts again 20 behind itself

    // Code.
    glm::vec3 targetVector{10.0f, 8.0f, 0.0f};  ///< where the cloud drifts to, local

    void fields(ph::Fields& f) override;
    /// One step of the drift, or the new start.
    void update() override;
};

}  // namespace game
