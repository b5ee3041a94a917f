#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// The dinosaur button, on its object: greyed out while the dinosaur is out, when a press would
/// do nothing, so the child sees it is busy; bright again once it has gone.
class DinoButton : public ph::Behaviour {
public:
    void update() override;
};

}  // namespace game
