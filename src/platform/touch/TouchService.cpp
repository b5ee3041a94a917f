/*
 * Runs ColliderTouch as an engine service and lends its screenPointOf() to ColliderScreenPoint
 * from init() to shutdown().
 */
#include "platform/touch/TouchService.h"

#include "platform/input/Input.h"
#include "platform/physics/ColliderScreenPoint.h"

namespace ph {

TouchService::~TouchService() { shutdown(); }

bool TouchService::init(Engine&) {
    ColliderScreenPoint::setFinder(&ColliderTouch::screenPointOf);
    finderPlugged_ = true;
    return true;
}

void TouchService::shutdown() {
    // The destructor calls this too; the flag makes a second call do nothing.
    if (!finderPlugged_) return;
    ColliderScreenPoint::setFinder({});
    finderPlugged_ = false;
}

void TouchService::onSceneLoading(const Value&) { touch_.reset(); }

void TouchService::dispatchPointer() { touch_.dispatch(Input::get()); }

}  // namespace ph
