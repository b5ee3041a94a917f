#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace game {

/// The character carousel and its purchases.
class ScrollButtonAction : public ph::Behaviour {
public:
    /// The character number of the pet in play (0 dog, 1 owl, 2 turtle, 3 cat); 0 until first set.
    static int32_t characterNo;
};

}  // namespace game
