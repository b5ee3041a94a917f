#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// The sparkles that circle a freshly washed pet: the object spins about z at 200 degrees a
/// second. Shown in the bedroom, it goes again half a second later.
class WashStars : public ph::Behaviour {
public:
    void methods(ph::MethodTable& m) override;
    void onEnable() override;
    void update() override;
    /// Hides the sparkles' object (called from the scene).
    void DisableIt();
};

}  // namespace game
