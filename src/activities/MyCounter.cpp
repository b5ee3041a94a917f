#include "activities/MyCounter.h"

namespace game {

int32_t MyCounter::counter = 0;

}  // namespace game
