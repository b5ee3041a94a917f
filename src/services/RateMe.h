#pragma once
#include "platform/core/Behaviour.h"

namespace game {

/// The star-rating prompt of the main menu.
class RateMe : public ph::Behaviour {
public:
    /// The rating prompt is showing.
    static bool rateMeOn;
};

}  // namespace game
