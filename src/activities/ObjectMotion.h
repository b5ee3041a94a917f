#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// A draggable room object (bathroom tools, the door ...).
class ObjectMotion : public ph::Behaviour {
public:
    /// A bathroom tool is being dragged; the pet ignores touches meanwhile.
    static bool bathroomObjectsDragged;
};

}  // namespace game
