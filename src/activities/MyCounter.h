#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace game {

/// The treadmill counter.
class MyCounter : public ph::Behaviour {
public:
    /// The value the treadmill counter shows.
    static int32_t counter;
};

}  // namespace game
