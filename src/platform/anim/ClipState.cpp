/*
 * Guards the speed factor: zero passes, while a negative, infinite or NaN value leaves the old one
 * standing.
 */
#include "platform/anim/ClipState.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace ph {

bool ClipState::setSpeed(float s) {
    if (!std::isfinite(s) || s < 0.0f) {
        Engine::get().log().debug("clip \"" + name() + "\" cannot play at speed " + std::to_string(s));
        return false;
    }
    speed_ = s;
    return true;
}

}  // namespace ph
