#pragma once

#include "shop/AutoScroll.h"

namespace game {

/// The other scrolling strip: items 360 wide, a far end one item further out and an earlier turn
/// on the way back. Despite its name it moves along x as well.
class AutoScrollVertical : public AutoScroll {
protected:
    [[nodiscard]] StripStep steps() const override;
};

}  // namespace game
