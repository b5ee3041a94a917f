#pragma once
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Handle.h"

namespace ph {

class Behaviour;
class Component;
class GameObject;
class Input;

/// Touch on colliders (frame step 4, after the widgets; the touch service runs it): at a press the main camera's ray through
/// the pointer picks a collider, 3D first, then 2D; that collider's object gets onMouseDown, then
/// onMouseDrag every frame while the pointer is held, then onMouseUp at the release. A press a
/// widget took (Input::pressTaken) or made while the game is blocked reaches no collider.
/// A press on an object with a live behaviour that answers touches (a tool, a room object) is that
/// object's for the whole press (Input::pressTakenByObject); colliders of objects without touch
/// callbacks (the pet's body parts, decorations) take nothing, so handlers that cast their own
/// rays still see those presses.
class ColliderTouch {
public:
    /// Sends this frame's touch callbacks.
    void dispatch(Input& input);
    /// Forgets the object being pressed (scene change).
    void reset() noexcept { pressed_.reset(); }

    /// The collider (Collider or Collider2D) a press at this pixel reaches, or nullptr.
    [[nodiscard]] static Component* pick(const glm::vec2& screen);
    /// A pixel inside the projection of the world points `corners` where a press reaches
    /// `target`, searched on a grid from the centre outwards; nullopt when none does.
    [[nodiscard]] static std::optional<glm::vec2> screenPointOf(const Component& target,
                                                                const std::vector<glm::vec3>& corners);

    /// True when one of the object's active behaviours answers touches: a press on it is its own.
    [[nodiscard]] static bool answersTouch(const GameObject& obj);

private:
    static void send(GameObject& obj, void (Behaviour::*fn)(), const char* name);
    Handle<GameObject> pressed_;
};

}  // namespace ph
