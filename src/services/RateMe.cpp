#include "services/RateMe.h"

namespace game {

bool RateMe::rateMeOn = false;

}  // namespace game
