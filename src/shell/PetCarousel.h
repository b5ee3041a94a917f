#pragma once

namespace game {

/// The room's pet carousel as the room controller sees it: the shop's carousel implements it, so a
/// room can bring it up (when its pet has gone home) without knowing the shop.
class PetCarousel {
public:
    virtual ~PetCarousel() = default;
    /// Shows the carousel; false when it has nothing to show (no carousel root).
    virtual bool show() = 0;

    /// Shows the room's carousel (the first one in the scene, shown or hidden); false when the room
    /// has none.
    static bool openInRoom();
};

}  // namespace game
