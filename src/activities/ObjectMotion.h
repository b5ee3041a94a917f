#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

namespace game {

/// A draggable room object (bathroom tools, the door ...).
class ObjectMotion : public ph::Behaviour {
public:
    /// A bathroom tool is being dragged; the pet ignores touches meanwhile.
    static bool bathroomObjectsDragged;

    /// Where the tool returns on release (world position). The room raises the bathroom door for
    /// the taller pets and moves this with it.
    glm::vec3 myOriginalPos{0.0f};
};

}  // namespace game
