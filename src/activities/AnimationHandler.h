#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// The room's pet animation controller, through which every animation and activity runs.
class AnimationHandler : public ph::Behaviour {
public:
    /// The controller of the current room (empty once its scene is gone).
    static ph::Handle<AnimationHandler> _instance;

    /// A full-screen panel (coins panel or character carousel) covers the room.
    bool coinsPanelActive = false;
    /// Touch reactions are suspended while an activity plays.
    bool suspendActions = false;
    /// The pet is on the toilet.
    bool isInLoo = false;
    /// Soap foam is on the pet.
    bool isSoapOnBody = false;
    /// The trampoline activity runs.
    bool trampolineActive = false;
};

}  // namespace game
