#pragma once
#include <optional>

namespace game {

/// One step of an auto-scrolling strip: where its content goes next, one item at a time towards
/// its far end (decreasing x), then back to 0, turning at each end.
struct StripStep {
    float itemWidth;       ///< width of one item, in the strip's local units
    int itemsBeforeEnd;    ///< the far end is -itemWidth x (items - itemsBeforeEnd)
    float returnsWhileBelow;   ///< on the way back the strip moves only while x is below this

    /// The far end for a strip of `items` items (at or above 0 when it is too short to move).
    [[nodiscard]] float farEnd(int items) const noexcept;
    /// The next target x from `x`, or nothing when this step turns the direction instead
    /// (`movingOut` flips then).
    [[nodiscard]] std::optional<float> next(float x, int items, bool& movingOut) const noexcept;
};

}  // namespace game
