/*
 * Computes a strip's next x from its current one, flipping the caller's direction flag at either
 * end.
 */
#include "shop/StripStep.h"

#include <algorithm>

namespace game {

float StripStep::farEnd(int items) const noexcept { return -itemWidth * float(items - itemsBeforeEnd); }

std::optional<float> StripStep::next(float x, int items, bool& movingOut) const noexcept {
    if (movingOut) {
        const float end = farEnd(items);
        // Clamped to the end: with width 100 and end -250, x -200 gives -250, not -300.
        if (x > end) return std::max(x - itemWidth, end);
        movingOut = false;
        return std::nullopt;
    }
    if (x < returnsWhileBelow) return std::min(x + itemWidth, 0.0f);
    movingOut = true;
    return std::nullopt;
}

}  // namespace game
