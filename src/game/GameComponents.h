#pragma once

namespace ph {
class ComponentRegistry;
}

namespace game {
/// Registers every behaviour of the game under the name scene files use.
void registerGameComponents(ph::ComponentRegistry& registry);
}  // namespace game
