#include "minigame/GameManager.h"

namespace game {

int32_t GameManager::coinsGenerated = 0;

}  // namespace game
