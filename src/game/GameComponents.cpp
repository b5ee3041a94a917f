#include "game/GameComponents.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

void registerGameComponents(ph::ComponentRegistry& registry) { (void)registry; }

}  // namespace game
