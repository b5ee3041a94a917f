#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// Shows the large pet: DinoMove makes it with every renderer and collider off, and this
/// switches them all on (inactive parts included) in its own first frame, which comes after
/// DinoMove's set-up whatever the order of the scene. From then on the pet can be seen and
/// touched. Without a pet it does nothing.
class ShowLargePet : public ph::Behaviour {
public:
    void update() override;

    /// True once the pet was shown.
    [[nodiscard]] bool shown() const noexcept { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace game
