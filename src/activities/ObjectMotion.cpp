#include "activities/ObjectMotion.h"

namespace game {

bool ObjectMotion::bathroomObjectsDragged = false;

}  // namespace game
