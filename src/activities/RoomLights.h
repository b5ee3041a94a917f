#pragma once

namespace ph {
class GameObject;
}

namespace game {

/// What the pet and the room's activities ask of the room's UI: the bedroom lamp, the light
/// buttons that follow it, and the snoring loop. The rooms' UI implements it, so the activities
/// need none of the rooms' code.
class RoomLights {
public:
    virtual ~RoomLights() = default;
    /// The lamp (an object with a Light), or nullptr in a room without one.
    [[nodiscard]] virtual ph::GameObject* lamp() const = 0;
    /// The light buttons, the bed and the room's brightness follow the lamp's intensity.
    virtual void ChangeLightSprites() = 0;
    /// The pet woke: the room UI's snoring stops.
    virtual void StopSnoring() = 0;

    /// The room UI's lights (on the "UI Root" object), or nullptr in a scene without them.
    [[nodiscard]] static RoomLights* ofRoom();
};

}  // namespace game
