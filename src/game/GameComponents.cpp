#include "game/GameComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "util/Utility.h"

namespace game {

void registerGameComponents(ph::ComponentRegistry& registry) { registry.add<Utility>("Utility"); }

}  // namespace game
