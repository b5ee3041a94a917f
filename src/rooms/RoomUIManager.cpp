#include "rooms/RoomUIManager.h"

namespace game {

std::optional<std::string> RoomUIManager::previousLoadedLevel;

}  // namespace game
