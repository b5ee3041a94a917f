#include "activities/AnimationHandler.h"

namespace game {

ph::Handle<AnimationHandler> AnimationHandler::_instance;

}  // namespace game
