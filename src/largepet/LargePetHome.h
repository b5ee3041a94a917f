#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// The way out of the large-pet scene: the home button and the device's back key both go
/// straight to the main menu ("MainScene"), which turns the screen to portrait again.
class LargePetHome : public ph::Behaviour {
public:
    void methods(ph::MethodTable& m) override;
    /// The back key.
    void update() override;

    /// The home button: to the main menu.
    void Home();

private:
    bool leaving_ = false;
};

}  // namespace game
