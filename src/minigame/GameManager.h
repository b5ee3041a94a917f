#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace game {

/// The fairy mini game's manager.
class GameManager : public ph::Behaviour {
public:
    /// Coins earned in mini games since the last room set-up (the room shows them, then clears).
    static int32_t coinsGenerated;
};

}  // namespace game
