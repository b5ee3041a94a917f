#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

/// The mini game's camera. It stands still while the fairy climbs and moves up in one smooth
/// second whenever the fairy lands in a camera-point nest, so that the next nest up is in the
/// middle of the view.
class MainCamera : public ph::Behaviour {
public:
    /// The live camera behaviour (empty once its scene is gone).
    static ph::Handle<MainCamera> instance;

    void methods(ph::MethodTable& m) override;
    void awake() override;

    /// Moves the camera to world height `y` in one second; x and z stay.
    void MoveCameraUp(float y);
    /// Moves the camera's world position from `fromPos` to `targetPos` linearly over `time`
    /// seconds of game time (halted while the game is paused).
    ph::Routine MoveCamera(glm::vec3 fromPos, glm::vec3 targetPos, float time);
    /// Ends every move under way: the camera stays where it is now.
    void StopMoves();
};

}  // namespace game
