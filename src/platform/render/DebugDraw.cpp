/*
 * Appends world-space lines to one static list, each stamped with the game time at which expire
 * removes it.
 */
#include "platform/render/DebugDraw.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace ph {

void DebugDraw::line(const glm::vec3& from, const glm::vec3& to, Color color, float duration) {
    // At 20000 lines the oldest 2000 go at once, so the costly shift of the vector is rare.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(kMaxLines / 10));
    lines_.push_back({from, to, color, Time::time() + static_cast<double>(std::max(0.0f, duration))});
}

void DebugDraw::ray(const glm::vec3& origin, const glm::vec3& direction, Color color, float duration) {
    line(origin, origin + direction, color, duration);
}

void DebugDraw::expire(double now) {
    lines_.erase(std::remove_if(lines_.begin(), lines_.end(), [now](const Line& l) { return l.expires <= now; }),
                 lines_.end());
}

}  // namespace ph
