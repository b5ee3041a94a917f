/*
 * Slides the camera to a new height when a nest asks for it, one step a frame. Moves start and
 * stop under one routine name, which is how StopMoves reaches them before the manager resets the
 * camera.
 */
#include "minigame/MainCamera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

ph::Handle<MainCamera> MainCamera::instance;

namespace {
constexpr float kMoveSeconds = 1.0f;
const std::string kMoveRoutine = "MoveCamera";
}  // namespace

void MainCamera::methods(ph::MethodTable& m) { m.add("MoveCameraUp", &MainCamera::MoveCameraUp); }

void MainCamera::awake() { instance = this; }

void MainCamera::MoveCameraUp(float y) {
    const glm::vec3 now = transform().position();
    // A move started while another runs does not stop it: both write until the older one ends.
    startRoutine(kMoveRoutine, MoveCamera(now, glm::vec3(now.x, y, now.z), kMoveSeconds));
}

ph::Routine MainCamera::MoveCamera(glm::vec3 fromPos, glm::vec3 targetPos, float time) {
    float i = 0.0f;
    const float rate = 1.0f / time;
    do {
        // Frames of 0.3 s bring i to 0.3, 0.6, 0.9, 1.2; the clamp ends the move exactly on the
        // target.
        i += rate * ph::Time::deltaTime();
        transform().setPosition(fromPos + (targetPos - fromPos) * std::clamp(i, 0.0f, 1.0f));
        co_await ph::nextFrame();
    } while (i < 1.0f);
}

void MainCamera::StopMoves() { stopRoutine(kMoveRoutine); }

}  // namespace game
