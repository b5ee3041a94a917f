/*
 * Looks the room UI's lights up by object name afresh on each call.
 */
#include "activities/RoomLights.h"

#include "platform/core/Engine.h"

namespace game {

RoomLights* RoomLights::ofRoom() {
    ph::GameObject* root = ph::Engine::get().world().find("UI Root");
    return root ? root->getComponent<RoomLights>() : nullptr;
}

}  // namespace game
