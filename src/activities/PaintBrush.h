#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace ph {
class GameObject;
struct Collision;
}  // namespace ph

namespace game {

/// A soaping tool (the sponge, the soap): while the child holds it, every foam spot ("paste") it
/// rubs over on the pet shows, with its small sprites, and its collider goes off so that it is
/// not soaped twice. The first spot put on a clean pet starts the tool's bubbles and marks the
/// pet soapy (AnimationHandler::isSoapOnBody).
class PaintBrush : public ph::Behaviour {
public:
    /// The tool's soap bubbles: an object with a particle system (authored).
    ph::Handle<ph::GameObject> bubble;

    void fields(ph::Fields& f) override;
    void onMouseDown() override { isMoving = true; }
    void onMouseUp() override { isMoving = false; }
    void onCollisionEnter(const ph::Collision& c) override { soap(c); }
    void onCollisionStay(const ph::Collision& c) override { soap(c); }

    /// Stops the bubbles; they fly out their lives.
    void stopBubbles();
    /// Stops the bubbles of the room's soaping tools: the "sponge"'s and every other's (the
    /// bubbles loop, so a tool whose bubbles nobody stops would bubble on over a clean pet).
    static void stopRoomBubbles();
    /// The tool is being held.
    [[nodiscard]] bool moving() const noexcept { return isMoving; }

private:
    void soap(const ph::Collision& c);
    bool isMoving = false;
};

}  // namespace game
