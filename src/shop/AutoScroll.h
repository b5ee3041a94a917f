#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "shop/StripStep.h"

namespace game {

/// A strip that scrolls by itself: on a scroll view whose content, a grid of equally wide items,
/// slides one item to the left every 3 seconds until its far end, then one item back every
/// 3 seconds to its start, and again, for as long as the strip is enabled. The grid's cells must
/// be as wide as the strip's items (414 here); a grid of another width is reported.
class AutoScroll : public ph::Behaviour {
public:
    /// Seconds between two moves.
    static constexpr float kInterval = 3.0f;
    /// The spring strength of a move.
    static constexpr float kSpring = 8.0f;

    void methods(ph::MethodTable& m) override;
    void onEnable() override;
    void onDisable() override;

    /// The items counted when the strip was last enabled (the children of its first grid).
    [[nodiscard]] int items() const noexcept { return loadedTextures; }
    /// True while the content moves towards its far end.
    [[nodiscard]] bool movingOut() const noexcept { return moveRight; }

protected:
    /// This strip's item width, far end and turning point.
    [[nodiscard]] virtual StripStep steps() const;

private:
    ph::Routine ScrollMe();

    bool keepOnScrolling = false;
    float gridWidth = 414.0f;
    int loadedTextures = 0;
    /// Kept across disabling and enabling.
    bool moveRight = true;
};

}  // namespace game
